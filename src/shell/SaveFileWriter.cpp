/*
 * Writes a JSON tree by recursion into one growing string, without spaces. ConvertToJsonString
 * starts Write, which sends keys and string values through AppendJsonString; that asks
 * Utf8SequenceLength whether bytes from 0x80 up can be copied unchanged. A null anywhere fails the
 * whole conversion, and the partial text is dropped.
 */
#include "shell/SaveFileWriter.h"

#include <cstdint>

#include "platform/JsonNlohmann.h"

namespace Fernwick {
namespace {

// Length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
size_t Utf8SequenceLength(const std::string& s, size_t i) {
  // char may be signed, and a byte such as 0xC3 would then compare as negative.
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t len;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else
    return 0;
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with 3, then 3 * 64 + 0x29 gives 233,
    // which is U+00E9.
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // For example, C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, and is refused.
  if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool Write(std::string& out, const Platform::OrderedJson& value, std::string* error) {
  using Kind = Platform::OrderedJson::value_t;
  switch (value.type()) {
    case Kind::object: {
      out += '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, it.key());
        out += ':';
        if (!Write(out, it.value(), error)) return false;
      }
      out += '}';
      return true;
    }
    case Kind::array: {
      out += '[';
      bool first = true;
      for (const auto& item : value) {
        if (!first) out += ',';
        first = false;
        if (!Write(out, item, error)) return false;
      }
      out += ']';
      return true;
    }
    case Kind::string:
      AppendJsonString(out, value.get_ref<const std::string&>());
      return true;
    case Kind::boolean:
      out += value.get<bool>() ? "true" : "false";
      return true;
    case Kind::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return true;
    case Kind::number_unsigned:
      // Kept apart from signed integers: a value above the int64 maximum would come out negative
      // there.
      out += std::to_string(value.get<std::uint64_t>());
      return true;
    case Kind::number_float:
      out += value.dump();
      return true;
    default:
      if (error) *error = "a section holds a null value";
      return false;
  }
}

}  // namespace

void AppendJsonString(std::string& out, const std::string& text) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  size_t run = 0;  // start of the pending run of characters that need no escaping
  auto flush = [&](size_t upTo) {
    if (upTo > run) out.append(text, run, upTo - run);
  };
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // A valid sequence joins the pending run unchanged; an invalid one falls through to the
      // replacement below.
      size_t len = Utf8SequenceLength(text, i);
      if (len > 0) {
        i += len;
        continue;
      }
    }
    flush(i);
    if (c == '"')
      out += "\\\"";
    else if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\b')
      out += "\\b";
    else if (c == '\f')
      out += "\\f";
    else if (c < 0x20) {
      out += "\\u00";
      // 0x1F is written as 001f after the u: the high digit is 1 and the low one 15, hence f.
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += "\xEF\xBF\xBD";  // U+FFFD: a reader would refuse the whole file over one bad byte
    }
    // One byte is consumed even in a broken sequence: E2 82 41 gives two replacements and keeps
    // the A, as 41 is no continuation byte.
    ++i;
    run = i;
  }
  // Characters after the last escape, or the whole text when nothing needed one, are still pending
  // here.
  flush(text.size());
  out += '"';
}

std::optional<std::string> ConvertToJsonString(const Platform::JsonValue& value, std::string* error) {
  std::string out;
  out.reserve(4096);
  if (!Write(out, Platform::NlohmannView(value), error)) return std::nullopt;
  return out;
}

}  // namespace Fernwick
