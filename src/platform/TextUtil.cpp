/*
 * Works byte by byte through small ASCII helpers; the comparison shares ToLower's mapping without
 * building lowered copies.
 */
#include "platform/TextUtil.h"

namespace Platform {

namespace {

// Bytes from 0x80 up miss the range whether char is signed or not, so UTF-8 sequences survive.
char Lowered(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Raised(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

}  // namespace

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Lowered(c);
  return out;
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Raised(c);
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lowered(a[i]) != Lowered(b[i])) return false;
  return true;
}

std::string Trim(std::string_view text) {
  std::size_t start = text.find_first_not_of(kWhiteSpace);
  // Empty or all-blank text ends here, so the backward search below must find a character.
  if (start == std::string_view::npos) return "";
  return std::string(text.substr(start, text.find_last_not_of(kWhiteSpace) - start + 1));
}

}  // namespace Platform
