/*
 * Checks an uploaded JSON body and builds a Batch from it, stopping at the first problem with a
 * message that says what it was. ParseBatch works from the outside in: size, syntax, ids, the
 * event list, then the events one by one, with small helpers judging single values and reading the
 * level. One bad event refuses the whole batch, so the caller gets all of its events or none.
 */
#include <cctype>

#include <nlohmann/json.hpp>

#include "Batch.h"

namespace Collector {

namespace {

using nlohmann::json;

// Ids and names: a plain token, so that nothing stored can be mistaken for markup or a path.
bool IsToken(const json& value, std::size_t maxLength) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > maxLength) return false;
  // The bytes are taken as unsigned char because isalnum is undefined for negative values, which
  // UTF-8 bytes would be where char is signed.
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  return true;
}

bool IsParamValue(const json& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().size() <= kMaxTextBytes;
  return value.is_number() || value.is_boolean() || value.is_null();
}

int LevelOf(const std::string& name, const json& params) {
  const json* level = nullptr;
  // The const operator[] needs a key that exists, hence the contains checks. A startLevel without
  // "lvl" falls back to "levelNumber", but a "lvl" of the wrong type gives 0 with no fallback.
  if (name == "startLevel" && params.contains("lvl")) level = &params["lvl"];
  else if (params.contains("levelNumber")) level = &params["levelNumber"];
  if (!level || !level->is_number_integer()) return 0;
  auto n = level->get<std::int64_t>();
  // 999999 is kept, while 0, -3 and 1000000 all become 0, the same as having no level.
  return n > 0 && n < 1000000 ? int(n) : 0;
}

}  // namespace

std::optional<Batch> ParseBatch(std::string_view body, std::string& error) {
  auto fail = [&](std::string why) {
    error = std::move(why);
    return std::nullopt;
  };
  if (body.size() > kMaxBodyBytes) return fail("the batch is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
  json document = json::parse(body, nullptr, false);
  if (document.is_discarded()) return fail("the body is not JSON");
  // This must come before the value() calls below, which throw on anything but an object; the same
  // check is repeated for each event.
  if (!document.is_object()) return fail("the batch is not a JSON object");
  Batch batch;
  if (!IsToken(document.value("batch", json()), 64)) return fail("\"batch\" must be an id of letters, digits, - or _");
  if (!IsToken(document.value("install", json()), 64)) return fail("\"install\" must be an id of letters, digits, - or _");
  // A missing "client" is accepted, but an explicit null is not a string and is refused.
  const json client = document.value("client", json(""));
  if (!client.is_string() || client.get_ref<const std::string&>().size() > 64) return fail("\"client\" must be a short text");
  batch.id = document["batch"].get<std::string>();
  batch.install = document["install"].get<std::string>();
  batch.client = client.get<std::string>();

  const json& events = document.value("events", json());
  if (!events.is_array() || events.empty()) return fail("\"events\" must be a non-empty array");
  if (events.size() > kMaxEvents) return fail("a batch holds at most " + std::to_string(kMaxEvents) + " events");
  batch.events.reserve(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const json& event = events[i];
    std::string where = "event " + std::to_string(i) + ": ";
    if (!event.is_object()) return fail(where + "not an object");
    const json time = event.value("time", json());
    // Milliseconds since 1970, before 2100.
    if (!time.is_number_integer() || time.get<std::int64_t>() < 0 || time.get<std::int64_t>() > 4102444800000)
      return fail(where + "\"time\" must be Unix milliseconds");
    if (!IsToken(event.value("event", json()), 64)) return fail(where + "\"event\" must be a name");
    const json params = event.value("params", json::object());
    if (!params.is_object() || params.size() > kMaxParams) return fail(where + "\"params\" must be an object of at most 64 values");
    for (const auto& [name, value] : params.items())
      if (name.empty() || name.size() > 64 || !IsParamValue(value)) return fail(where + "parameter \"" + name.substr(0, 64) + "\" is not a flat value");
    CollectedEvent collected;
    collected.time = time.get<std::int64_t>();
    collected.name = event["event"].get<std::string>();
    // Written back from the parsed object, so without spaces between tokens. The funnels search
    // this text for an exact key and value pair and depend on that form.
    collected.params = params.dump();
    collected.level = LevelOf(collected.name, params);
    batch.events.push_back(std::move(collected));
  }
  return batch;
}

}  // namespace Collector
