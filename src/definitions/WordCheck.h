#pragma once
// Which words can be looked up: letters, hyphens and apostrophes, at least one letter, at most
// kMaxWordBytes bytes. Anything else is refused before it reaches the index.
#include <cstddef>
#include <string>
#include <string_view>

namespace Definitions {

inline constexpr std::size_t kMaxWordBytes = 64;

constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool IsDefinableWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxWordBytes) return false;
  bool letter = false;
  for (char c : word) {
    if (IsAsciiLetter(c))
      letter = true;
    else if (c != '-' && c != '\'')
      return false;
  }
  return letter;
}

inline std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

}  // namespace Definitions
