/*
 * Cuts list text into lines, drops comments and padding, and for word lists keeps only unique a to
 * z words. List entries are views into the caller's text, so that text must outlive them; parsed
 * words are copies. The Roman numeral check stands apart and eats its word from the left, largest
 * digit first.
 */
#include "support/LevelGenWords.h"

#include <unordered_set>

namespace Tessary {

namespace {
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // `<=` also visits the position after a final line break; the empty lines this and "\r\n"
  // produce are dropped by ListEntries.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::vector<std::string> ParseWordList(std::string_view text) {
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  for (std::string_view line : ListEntries(text)) {
    bool alphabetic = !line.empty();
    for (char c : line) alphabetic = alphabetic && c >= 'a' && c <= 'z';
    // Capitals fail the test rather than being lowered, so "Paris" is left out.
    if (alphabetic && seen.insert(std::string(line)).second) words.emplace_back(line);
  }
  return words;
}

std::vector<std::string_view> ListEntries(std::string_view text) {
  std::vector<std::string_view> entries;
  for (std::string_view line : Lines(text)) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (!line.empty()) entries.push_back(line);
  }
  return entries;
}

bool IsRomanNumeral(std::string_view word) {
  if (word.empty() || word == "mix") return false;
  // Thousands, hundreds, tens, ones: each a run of one letter, or the subtractive pairs.
  std::string_view rest = word;
  auto take = [&](std::string_view one, std::string_view five, std::string_view ten, int maxOnes) {
    auto eat = [&](std::string_view s) {
      if (!s.empty() && rest.starts_with(s)) {
        rest.remove_prefix(s.size());
        return true;
      }
      return false;
    };
    // A pair completes its digit, hence the return: "ixi" leaves an "i" over and fails. Without
    // the empty checks, thousands would eat a single "m" here and stop.
    if (!ten.empty() && eat(std::string(one) + std::string(ten))) return;
    if (!five.empty() && eat(std::string(one) + std::string(five))) return;
    if (!five.empty()) eat(five);
    for (int i = 0; i < maxOnes && eat(one); ++i) {}
  };
  take("m", "", "", 4);
  take("c", "d", "m", 3);
  take("x", "l", "c", 3);
  take("i", "v", "x", 3);
  return rest.empty();
}

}  // namespace Tessary
