#pragma once
// A JSON value that keeps the order of object members and reads missing or mistyped members as
// neutral values ("" / 0 / false / empty), so readers of saved or downloaded data never need to
// guard each step. Nothing here throws.
//
// Copies are cheap and behave as independent values: children read out of a value share its
// storage until one of them is changed, at which point the changed one takes its own copy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class JsonValue {
 public:
  enum class Type { Null, Object, Array, String, Integer, Float, Bool };

  // Null.
  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(const char* text);
  JsonValue(std::string_view text);
  JsonValue(const std::string& text);
  JsonValue(int number);
  JsonValue(std::int64_t number);
  JsonValue(double number);
  JsonValue(float number) : JsonValue(double(number)) {}
  JsonValue(bool flag);
  // Other integer types would silently pick `bool`; say what you mean instead.
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int> &&
           !std::is_same_v<T, std::int64_t>) JsonValue(T number)
      : JsonValue(std::int64_t(number)) {}

  // An empty object.
  static JsonValue Object();
  // An empty array.
  static JsonValue Array();

  // Parses a whole document. On failure returns nothing and, when `error` is given, a readable
  // reason. Junk, invalid UTF-8, trailing text and nesting deeper than kMaxDepth are failures.
  [[nodiscard]] static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);
  static constexpr int kMaxDepth = 256;
  // The same, and an object with two members of one name is a failure too: a reader that takes
  // the first and one that takes the last would disagree about what the document says.
  static std::optional<JsonValue> ParseUnique(std::string_view text, std::string* error = nullptr);

  // What kind of value this is; the checks below ask the same.
  Type GetType() const;
  bool IsNull() const { return GetType() == Type::Null; }
  bool IsObject() const { return GetType() == Type::Object; }
  bool IsArray() const { return GetType() == Type::Array; }
  bool IsString() const { return GetType() == Type::String; }
  bool IsBool() const { return GetType() == Type::Bool; }
  bool IsNumber() const { return GetType() == Type::Integer || GetType() == Type::Float; }
  bool IsInteger() const { return GetType() == Type::Integer; }

  // Neutral reads: the wrong type reads as "" / 0 / false. Numbers convert between integer and
  // float; floats are truncated toward zero and clamped to the target's range.
  std::string AsString() const;
  int AsInt() const;
  std::int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  bool AsBool() const;

  // Object members: a missing member, or any member of a non-object, reads as null.
  bool Has(std::string_view key) const;
  JsonValue Get(std::string_view key) const;
  JsonValue operator[](std::string_view key) const { return Get(key); }
  JsonValue operator[](const char* key) const { return Get(key); }
  // Members in document order (empty for a non-object).
  std::vector<std::pair<std::string, JsonValue>> Members() const;
  // Member names in document order (empty for a non-object).
  std::vector<std::string> Keys() const;

  // Array elements: an index out of range, or any index of a non-array, reads as null.
  JsonValue At(std::size_t index) const;
  JsonValue operator[](std::size_t index) const { return At(index); }
  JsonValue operator[](int index) const { return index < 0 ? JsonValue() : At(std::size_t(index)); }
  // Elements in order (empty for a non-array).
  std::vector<JsonValue> AsArray() const;

  // Elements of an array or members of an object; 0 for anything else.
  std::size_t Size() const;
  bool Empty() const { return Size() == 0; }

  // Building. A null value turns into an object (Set) or an array (Append) first; on a value of
  // another type the call logs a warning and changes nothing. Set keeps an existing member's
  // place and replaces its value; new members go last.
  JsonValue& Set(std::string_view key, JsonValue value);
  JsonValue& Append(JsonValue value);
  // Drops the member; false when there was none (or this is no object).
  bool Remove(std::string_view key);

  // Text. Strings are escaped (quotes, backslashes, control characters); non-ASCII text is
  // written as UTF-8, and invalid UTF-8 in a string is written as U+FFFD rather than failing.
  // Compact text, on one line.
  std::string Dump() const;
  // Indented by `indent` spaces a level, one member or element a line.
  std::string Dump(int indent) const;

  // Deep comparison (member order matters for objects).
  bool operator==(const JsonValue& other) const;

  // Conversions for code that needs the full library live in platform/JsonNlohmann.h.
  friend struct JsonAccess;

 private:
  // The underlying library value, shared with copies and with the value it was read from; null
  // when this value is JSON null. Kept type-erased so this header stays light.
  std::shared_ptr<void> node_;
};

}  // namespace Platform
