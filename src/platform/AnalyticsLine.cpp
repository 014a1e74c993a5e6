#include "platform/AnalyticsLine.h"

#include <charconv>
#include <cmath>

namespace Platform {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not one.
size_t Utf8Length(std::string_view s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  size_t n = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  unsigned char c1 = byte(i + 1);
  if (c == 0xE0 && c1 < 0xA0) return 0;  // overlong
  if (c == 0xED && c1 > 0x9F) return 0;  // surrogates
  if (c == 0xF0 && c1 < 0x90) return 0;  // overlong
  if (c == 0xF4 && c1 > 0x8F) return 0;  // beyond U+10FFFF
  return n;
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendValue(std::string& out, const AnalyticsValue& value) {
  switch (value.index()) {
    case 0: AppendJsonString(out, std::get<std::string>(value)); break;
    case 1: AppendNumber(out, std::get<int>(value)); break;
    case 2: {
      float f = std::get<float>(value);
      if (std::isfinite(f)) AppendNumber(out, f);
      else out += "null";
      break;
    }
    default: out += std::get<bool>(value) ? "true" : "false"; break;
  }
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  size_t plainFrom = 0;
  auto flushPlain = [&](size_t upTo) { out.append(text.data() + plainFrom, upTo - plainFrom); };
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      if (size_t n = Utf8Length(text, i)) {
        i += n;
        continue;
      }
      flushPlain(i);
      out += "\xEF\xBF\xBD";
      plainFrom = ++i;
      continue;
    }
    flushPlain(i);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    plainFrom = ++i;
  }
  flushPlain(text.size());
  out += '"';
}

void AppendAnalyticsLine(std::string& out, std::int64_t unixMilliseconds, const AnalyticsEvent& event) {
  out += "{\"time\":";
  AppendNumber(out, unixMilliseconds);
  out += ",\"event\":";
  AppendJsonString(out, event.name);
  out += ",\"params\":{";
  bool first = true;
  for (const auto& param : event.params) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, param.name);
    out += ':';
    AppendValue(out, param.value);
  }
  out += "}}\n";
}

}  // namespace Platform
