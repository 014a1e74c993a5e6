#pragma once
// Blanks (spaces, tabs, a line's carriage return) cut from both ends of a source file's field.
#include <string_view>

namespace Definitions {

constexpr std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace Definitions
