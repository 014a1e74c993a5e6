#pragma once
// The letters of a level's wheel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

// The smallest multiset of letters that spells every word, sorted.
std::string SmallestLetterSet(const std::vector<std::string>& words);

// Whether `word` can be spelled from `letters`, each letter used at most once.
bool CanSpell(std::string_view word, std::string_view letters);

// Whether reading `letters` in order shows one of `words` (as the whole or a part).
bool LettersShowAWord(std::string_view letters, const std::vector<std::string>& words);

// The smallest letter set in a shuffled order (seeded) that shows none of the words when one
// exists; otherwise the last shuffle tried.
std::string WheelLetters(const std::vector<std::string>& words, std::uint64_t seed);

}  // namespace Tessary
