// Feeds arbitrary bytes to the JSON wrapper every saved and downloaded document goes through.
// Whatever it accepts must write back to text that reads as the same value, and the strict
// parse may only refuse what the plain one accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Json.h"
#include "platform/Log.h"

namespace {

// Reads a value the way callers do, through every accessor.
void Walk(const Platform::JsonValue& value, int depth) {
  (void)value.AsString();
  (void)value.AsInt();
  (void)value.AsInt64();
  (void)value.AsDouble();
  (void)value.AsBool();
  if (depth > 8) return;
  for (const auto& [key, member] : value.Members()) {
    (void)value.Has(key);
    Walk(member, depth + 1);
  }
  for (const auto& element : value.AsArray()) Walk(element, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto value = Platform::JsonValue::Parse(text);
  auto unique = Platform::JsonValue::ParseUnique(text);
  if (unique && !value) std::abort();
  if (!value) return 0;
  Walk(*value, 0);
  auto again = Platform::JsonValue::Parse(value->Dump());
  if (!again || !(*again == *value)) std::abort();
  auto indented = Platform::JsonValue::Parse(value->Dump(2));
  if (!indented || !(*indented == *value)) std::abort();
  return 0;
}
