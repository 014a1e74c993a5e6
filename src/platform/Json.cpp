/*
 * Implements a copy-on-write JSON value over nlohmann's ordered_json. Every value holds a
 * type-erased pointer to a library node, and JsonAccess is the one place that casts it back: reads
 * go through Read, changes through Write, which takes a private copy first if the storage is
 * shared. Values read out of a container point into that container's storage instead of copying
 * it. Parsing runs through one checked routine that turns library exceptions into an empty result
 * with a reason. The accessors test the node's type before asking the library for it, since a
 * mismatched request would throw.
 */
#include "platform/Json.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/JsonNlohmann.h"
#include "platform/Log.h"

namespace Platform {

// The casts assume that `node_` points at an OrderedJson, so anything that sets `node_` must keep
// to that type.
struct JsonAccess {
  static const OrderedJson& Read(const JsonValue& v) {
    // An empty `node_` stands for JSON null; one shared null node lets callers get a reference
    // without a check.
    static const OrderedJson null;
    return v.node_ ? *static_cast<const OrderedJson*>(v.node_.get()) : null;
  }
  // The value's own storage, unshared first so no other value sees the change.
  static OrderedJson& Write(JsonValue& v) {
    if (!v.node_) {
      // The new node holds null, so the caller has to give it its real type, as Set and Append do.
      v.node_ = std::make_shared<OrderedJson>();
    } else if (v.node_.use_count() > 1) {
      // For a child this copies only its own subtree, because Read yields the node pointed at and
      // not the root. The copy is complete before the assignment lets go of the old storage.
      v.node_ = std::make_shared<OrderedJson>(Read(v));
    }
    return *static_cast<OrderedJson*>(v.node_.get());
  }
  static JsonValue Make(OrderedJson json) {
    JsonValue v;
    // Null is kept as an empty pointer, so no node is allocated for it.
    if (!json.is_null()) v.node_ = std::make_shared<OrderedJson>(std::move(json));
    return v;
  }
  // A value that shares `parent`'s storage and points at one of its children.
  static JsonValue Child(const JsonValue& parent, const OrderedJson& child) {
    JsonValue v;
    // The aliasing constructor shares the parent's reference count while pointing at the child. A
    // small child therefore keeps the whole document in memory, and the count stays above one
    // while the parent lives, which is what makes Write copy before changing either of them.
    if (!child.is_null()) v.node_ = std::shared_ptr<void>(parent.node_, const_cast<OrderedJson*>(&child));
    return v;
  }
};

namespace {
using Access = JsonAccess;

// Converts without the undefined behaviour of an out-of-range cast: NaN gives 0, -2.7 gives -2 and
// 1e19 gives the largest 64-bit integer.
template <class T>
T ClampToRange(double d) {
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  if (d <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  // The test must be `>=`: the 64-bit maximum, 2^63-1, rounds up to 2^63 as a double, and a `d`
  // equal to that would no longer fit in T.
  if (d >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return T(d);
}

std::int64_t ToInt64(const OrderedJson& j) {
  switch (j.type()) {
    case OrderedJson::value_t::number_integer:
      return j.get<std::int64_t>();
    case OrderedJson::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      // Unsigned values above 2^63-1 would turn negative in the cast, so they stop at the maximum.
      return u > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                         : std::int64_t(u);
    }
    case OrderedJson::value_t::number_float:
      return ClampToRange<std::int64_t>(j.get<double>());
    default:
      return 0;
  }
}

// A member whose value is null still gives a non-null pointer, so Has can tell it from a missing
// member while Get returns null for both.
const OrderedJson* FindMember(const OrderedJson& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}
}  // namespace

// A null pointer becomes an empty string, not JSON null.
JsonValue::JsonValue(const char* text) : JsonValue(std::string_view(text ? text : "")) {}
JsonValue::JsonValue(std::string_view text) : node_(std::make_shared<OrderedJson>(std::string(text))) {}
JsonValue::JsonValue(const std::string& text) : node_(std::make_shared<OrderedJson>(text)) {}
JsonValue::JsonValue(int number) : node_(std::make_shared<OrderedJson>(number)) {}
JsonValue::JsonValue(std::int64_t number) : node_(std::make_shared<OrderedJson>(number)) {}
JsonValue::JsonValue(double number) : node_(std::make_shared<OrderedJson>(number)) {}
JsonValue::JsonValue(bool flag) : node_(std::make_shared<OrderedJson>(flag)) {}

JsonValue JsonValue::Object() { return Access::Make(OrderedJson::object()); }
JsonValue JsonValue::Array() { return Access::Make(OrderedJson::array()); }

namespace {
// The reader's message quotes the text where it stopped; the reason may be logged, and what a
// file holds must never reach the log (a level path could point at any file), so the quote goes.
std::string ReasonWithoutText(std::string reason) {
  // Cuts at the first quote, then strips the words that led up to it: "number overflow parsing
  // '1e999'" ends as "number overflow". A message without a quote keeps its full length, since
  // `find` then returns npos.
  reason = reason.substr(0, reason.find('\''));
  while (reason.ends_with(' ')) reason.pop_back();
  for (std::string_view tail : {"; last read:", "; expected", " parsing"})
    if (reason.ends_with(tail)) reason.erase(reason.size() - tail.size());
  return reason;
}

// Both public parsers end here. The callback can only drop an element, not stop the reader, so it
// records what went wrong in `tooDeep` and `repeated`, and these are checked once the parse
// returns.
std::optional<JsonValue> ParseChecked(std::string_view text, std::string* error, bool uniqueMembers) {
  using Event = nlohmann::detail::parse_event_t;
  // Nesting is bounded because copying, comparing and writing a value recurse.
  bool tooDeep = false;
  std::string repeated;
  // The member names of the object being read at each depth (an object's keys come one deeper
  // than the object itself; a new object at a depth starts that depth afresh).
  std::vector<std::set<std::string>> names;
  auto check = [&](int depth, Event event, OrderedJson& parsed) {
    // The outermost container starts at depth 0, so depths 0 to 255 pass and the 257th nested
    // level is refused.
    if ((event == Event::object_start || event == Event::array_start) && depth >= JsonValue::kMaxDepth) {
      tooDeep = true;
      return false;
    }
    if (!uniqueMembers || depth < 0) return true;
    std::size_t at = std::size_t(depth);
    if (event == Event::object_start) {
      // An object starting at depth 0 has its keys reported at depth 1, so slot `at + 1` must
      // exist, which takes `at + 2` slots.
      if (names.size() < at + 2) names.resize(at + 2);
      names[at + 1].clear();
    } else if (event == Event::key && at < names.size() && !names[at].insert(parsed.get<std::string>()).second) {
      if (repeated.empty()) repeated = parsed.dump(-1, ' ', true, OrderedJson::error_handler_t::replace);
      return false;
    }
    return true;
  };
  try {
    // The last two arguments turn exceptions on, which the catch below relies on, and make
    // comments in the text an error.
    OrderedJson parsed = OrderedJson::parse(text.begin(), text.end(), check, true, false);
    // Without this check a document with its deep part dropped would pass as a complete one.
    if (tooDeep) {
      if (error) *error = "nesting deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels";
      return std::nullopt;
    }
    if (!repeated.empty()) {
      if (error) *error = "the member " + repeated + " appears twice in one object";
      return std::nullopt;
    }
    return Access::Make(std::move(parsed));
  } catch (const std::exception& e) {
    if (error) *error = ReasonWithoutText(e.what());
    return std::nullopt;
  }
}
}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
  return ParseChecked(text, error, false);
}

std::optional<JsonValue> JsonValue::ParseUnique(std::string_view text, std::string* error) {
  return ParseChecked(text, error, true);
}

// Signed and unsigned integers are separate kinds in the library but both report Integer here.
JsonValue::Type JsonValue::GetType() const {
  switch (Access::Read(*this).type()) {
    case OrderedJson::value_t::object:
      return Type::Object;
    case OrderedJson::value_t::array:
      return Type::Array;
    case OrderedJson::value_t::string:
      return Type::String;
    case OrderedJson::value_t::boolean:
      return Type::Bool;
    case OrderedJson::value_t::number_integer:
    case OrderedJson::value_t::number_unsigned:
      return Type::Integer;
    case OrderedJson::value_t::number_float:
      return Type::Float;
    default:
      return Type::Null;
  }
}

std::string JsonValue::AsString() const {
  const auto& j = Access::Read(*this);
  return j.is_string() ? j.get_ref<const std::string&>() : std::string();
}

std::int64_t JsonValue::AsInt64() const { return ToInt64(Access::Read(*this)); }

int JsonValue::AsInt() const {
  const auto& j = Access::Read(*this);
  if (j.is_number_float()) return ClampToRange<int>(j.get<double>());
  // Integers are clamped after widening, so 3000000000 reads as 2147483647 instead of wrapping to
  // a negative number.
  std::int64_t wide = ToInt64(j);
  if (wide < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (wide > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return int(wide);
}

double JsonValue::AsDouble() const {
  const auto& j = Access::Read(*this);
  return j.is_number() ? j.get<double>() : 0.0;
}

float JsonValue::AsFloat() const { return float(AsDouble()); }

bool JsonValue::AsBool() const {
  const auto& j = Access::Read(*this);
  return j.is_boolean() && j.get<bool>();
}

bool JsonValue::Has(std::string_view key) const { return FindMember(Access::Read(*this), key) != nullptr; }

JsonValue JsonValue::Get(std::string_view key) const {
  const OrderedJson* member = FindMember(Access::Read(*this), key);
  return member ? Access::Child(*this, *member) : JsonValue();
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
  std::vector<std::pair<std::string, JsonValue>> out;
  const auto& j = Access::Read(*this);
  if (!j.is_object()) return out;
  out.reserve(j.size());
  // Each value shares this value's storage, so listing the members copies the names but not the
  // subtrees.
  for (auto it = j.begin(); it != j.end(); ++it) out.emplace_back(it.key(), Access::Child(*this, *it));
  return out;
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> out;
  const auto& j = Access::Read(*this);
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

JsonValue JsonValue::At(std::size_t index) const {
  const auto& j = Access::Read(*this);
  // The bounds test comes first because the library's const `operator[]` does not check the index.
  if (!j.is_array() || index >= j.size()) return JsonValue();
  return Access::Child(*this, j[index]);
}

std::vector<JsonValue> JsonValue::AsArray() const {
  std::vector<JsonValue> out;
  const auto& j = Access::Read(*this);
  if (!j.is_array()) return out;
  out.reserve(j.size());
  for (const auto& element : j) out.push_back(Access::Child(*this, element));
  return out;
}

std::size_t JsonValue::Size() const {
  const auto& j = Access::Read(*this);
  return j.is_array() || j.is_object() ? j.size() : 0;
}

// Setting a null value stores a member that holds null; it does not remove the member.
JsonValue& JsonValue::Set(std::string_view key, JsonValue value) {
  if (!IsNull() && !IsObject()) {
    Log::Warning("[Json] Set(\"" + std::string(key) + "\") on a value that is not an object; ignored");
    return *this;
  }
  OrderedJson child = ToNlohmann(value);
  // On a null node the library's `operator[]` creates the object itself, so no conversion step is
  // needed here.
  Access::Write(*this)[std::string(key)] = std::move(child);
  return *this;
}

JsonValue& JsonValue::Append(JsonValue value) {
  if (!IsNull() && !IsArray()) {
    Log::Warning("[Json] Append on a value that is not an array; ignored");
    return *this;
  }
  OrderedJson child = ToNlohmann(value);
  auto& j = Access::Write(*this);
  if (j.is_null()) j = OrderedJson::array();
  j.push_back(std::move(child));
  return *this;
}

bool JsonValue::Remove(std::string_view key) {
  // Returning early spares shared storage a needless copy and keeps `erase` away from non-objects,
  // where it throws.
  if (!Has(key)) return false;
  Access::Write(*this).erase(std::string(key));
  return true;
}

std::string JsonValue::Dump() const { return Dump(-1); }

std::string JsonValue::Dump(int indent) const {
  // Any negative indent means compact text; 0 still breaks lines but adds no spaces.
  return Access::Read(*this).dump(indent < 0 ? -1 : indent, ' ', false, OrderedJson::error_handler_t::replace);
}

// The library compares numbers by value across kinds, so the integer 1 equals the float 1.0.
bool JsonValue::operator==(const JsonValue& other) const { return Access::Read(*this) == Access::Read(other); }

OrderedJson ToNlohmann(const JsonValue& value) { return Access::Read(value); }
const OrderedJson& NlohmannView(const JsonValue& value) { return Access::Read(value); }
JsonValue FromNlohmann(OrderedJson json) { return Access::Make(std::move(json)); }

}  // namespace Platform
