#include "platform/AnalyticsLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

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

// Writing goes through a raw buffer sized for the worst case (every byte escaped as \u00XX),
// filled by pointer and appended once: the line is made for every event on the main thread.
constexpr std::size_t kWorstPerByte = 6;
constexpr std::size_t kNumberBytes = 32;

char* Put(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

template <class T>
char* PutNumber(char* p, T value) {
  return std::to_chars(p, p + kNumberBytes, value).ptr;
}

// Bytes written as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[std::size_t(c)] = c != '"' && c != '\\';
  return plain;
}();
bool IsPlain(unsigned char c) { return kPlain[c]; }

char* PutString(char* p, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  *p++ = '"';
  for (std::size_t i = 0; i < text.size();) {
    // Copied a byte at a time: the texts are short, where a call to memcpy costs more.
    while (i < text.size() && IsPlain(static_cast<unsigned char>(text[i]))) *p++ = text[i++];
    if (i == text.size()) break;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t n = Utf8Length(text, i);
      if (n) {
        p = Put(p, text.substr(i, n));
        i += n;
      } else {
        p = Put(p, "\xEF\xBF\xBD");
        ++i;
      }
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"':
        *p++ = '"';
        break;
      case '\\':
        *p++ = '\\';
        break;
      case '\n':
        *p++ = 'n';
        break;
      case '\r':
        *p++ = 'r';
        break;
      case '\t':
        *p++ = 't';
        break;
      default:
        p = Put(p, "u00");
        *p++ = kHex[c >> 4];
        *p++ = kHex[c & 15];
    }
    ++i;
  }
  *p++ = '"';
  return p;
}

char* PutValue(char* p, const AnalyticsValue& value) {
  switch (value.index()) {
    case 0:
      return PutString(p, std::get<std::string>(value));
    case 1:
      return PutNumber(p, std::get<int>(value));
    case 2: {
      float f = std::get<float>(value);
      return std::isfinite(f) ? PutNumber(p, f) : Put(p, "null");
    }
    default:
      return Put(p, std::get<bool>(value) ? "true" : "false");
  }
}

std::size_t WorstCase(std::string_view text) { return text.size() * kWorstPerByte + 2; }

std::size_t WorstCase(const AnalyticsEvent& event) {
  std::size_t bytes = 64 + kNumberBytes + WorstCase(event.name);
  for (const auto& param : event.params) {
    bytes += WorstCase(param.name) + 2 + kNumberBytes;
    if (const auto* text = std::get_if<std::string>(&param.value)) bytes += WorstCase(*text);
  }
  return bytes;
}

char* PutLine(char* p, std::int64_t unixMilliseconds, const AnalyticsEvent& event) {
  p = Put(p, "{\"time\":");
  p = PutNumber(p, unixMilliseconds);
  p = Put(p, ",\"event\":");
  p = PutString(p, event.name);
  p = Put(p, ",\"params\":{");
  bool first = true;
  for (const auto& param : event.params) {
    if (!first) *p++ = ',';
    first = false;
    p = PutString(p, param.name);
    *p++ = ':';
    p = PutValue(p, param.value);
  }
  return Put(p, "}}\n");
}

// Lines of ordinary size are made on the stack; longer ones in a buffer of their own.
template <class Fill>
void AppendBounded(std::string& out, std::size_t worst, Fill fill) {
  char stack[4096];
  std::string heap;
  char* buffer = stack;
  if (worst > sizeof stack) {
    heap.resize(worst);
    buffer = heap.data();
  }
  char* end = fill(buffer);
  out.append(buffer, std::size_t(end - buffer));
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  AppendBounded(out, WorstCase(text), [&](char* p) { return PutString(p, text); });
}

void AppendAnalyticsLine(std::string& out, std::int64_t unixMilliseconds, const AnalyticsEvent& event) {
  AppendBounded(out, WorstCase(event), [&](char* p) { return PutLine(p, unixMilliseconds, event); });
}

}  // namespace Platform
