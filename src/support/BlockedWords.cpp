/*
 * Tests a word against a sorted list, first as written and then by its possible roots.
 * ParseBlockedWords lowers, sorts and removes duplicates, and the binary search in IsBlockedWord
 * depends on that order. InflectionRoots may offer strings that are not words, which matter only
 * if they are listed.
 */
#include "support/BlockedWords.h"

#include <algorithm>

#include "support/LevelGenWords.h"

namespace Tessary {

namespace {
constexpr std::string_view kSuffixes[] = {"s", "es", "ed", "er", "ers", "est", "ing", "ings"};
constexpr std::size_t kShortestRoot = 2;  // "ho" is listed

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
}  // namespace

BlockedWordList ParseBlockedWords(std::string_view text) {
  BlockedWordList list;
  for (std::string_view entry : ListEntries(text)) list.push_back(ToLower(entry));
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

std::vector<std::string> InflectionRoots(std::string_view word) {
  std::vector<std::string> roots;
  auto add = [&](std::string root) {
    if (root.size() >= kShortestRoot && std::find(roots.begin(), roots.end(), root) == roots.end())
      roots.push_back(std::move(root));
  };
  for (std::string_view suffix : kSuffixes) {
    if (word.size() <= suffix.size() || !word.ends_with(suffix)) continue;
    std::string stem(word.substr(0, word.size() - suffix.size()));
    add(stem);
    if (suffix == "s") continue;  // the other rules join a suffix that starts with a vowel
    add(stem + "e");
    std::size_t n = stem.size();
    // The stem "bigg" of "bigger" also gives "big"; a double vowel, as in "seeing", is left as it
    // is.
    if (n >= 3 && stem[n - 1] == stem[n - 2] && !IsVowel(stem[n - 1])) add(stem.substr(0, n - 1));
    // "happiest" less "est" is "happi", which gives "happy". Suffixes starting with i are left out
    // because a y stays before them, as in "carrying".
    if (n >= 2 && stem[n - 1] == 'i' && !IsVowel(stem[n - 2]) && suffix.front() == 'e')
      add(stem.substr(0, n - 1) + "y");
  }
  return roots;
}

bool IsBlockedWord(std::string_view word, const BlockedWordList& list) {
  std::string lower = ToLower(word);
  auto listed = [&](const std::string& entry) { return std::binary_search(list.begin(), list.end(), entry); };
  if (listed(lower)) return true;
  // An exception is tried after the exact listing, so a word listed both ways is blocked, and
  // before the roots, which it overrides.
  if (listed("!" + lower)) return false;
  std::vector<std::string> roots = InflectionRoots(lower);
  return std::any_of(roots.begin(), roots.end(), listed);
}

}  // namespace Tessary
