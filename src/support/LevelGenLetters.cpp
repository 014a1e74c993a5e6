/*
 * Builds the letters for a word wheel: gathers the fewest that spell each word, then shuffles them
 * until no word can be read straight off.
 */
#include "support/LevelGenLetters.h"

#include <algorithm>
#include <array>

#include "platform/Random.h"

namespace Tessary {

// Takes each letter's highest count in any single word, in byte order: "noon" and "moon" give
// "mnnoo".
std::string SmallestLetterSet(const std::vector<std::string>& words) {
  std::array<int, 256> most{};
  for (const std::string& word : words) {
    std::array<int, 256> count{};
    for (unsigned char c : word) most[c] = std::max(most[c], ++count[c]);
  }
  std::string letters;
  for (int c = 0; c < 256; ++c) letters.append(std::size_t(most[std::size_t(c)]), char(c));
  return letters;
}

// Each letter can be used once per occurrence, so "noon" needs two of each.
bool CanSpell(std::string_view word, std::string_view letters) {
  std::array<int, 256> left{};
  for (unsigned char c : letters) ++left[c];
  for (unsigned char c : word)
    if (--left[c] < 0) return false;
  return true;
}

bool LettersShowAWord(std::string_view letters, const std::vector<std::string>& words) {
  for (const std::string& word : words)
    if (!word.empty() && letters.find(word) != std::string_view::npos) return true;
  return false;
}

std::string WheelLetters(const std::vector<std::string>& words, std::uint64_t seed) {
  std::string letters = SmallestLetterSet(words);
  Platform::RandomStream random(seed);
  constexpr int kTries = 64;
  // Each try shuffles the previous order further. If all 64 still show a word, as a one-letter
  // word forces, the last order is returned.
  for (int attempt = 0; attempt < kTries; ++attempt) {
    for (int i = int(letters.size()) - 1; i > 0; --i)
      std::swap(letters[std::size_t(i)], letters[std::size_t(random.Range(0, i + 1))]);
    if (!LettersShowAWord(letters, words)) break;
  }
  return letters;
}

}  // namespace Tessary
