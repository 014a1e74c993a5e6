#pragma once
// Rules every shipped level keeps, shared by the generator, the importer and the verifier.
#include <string_view>

namespace Tessary {

// The largest wheel the game lays out.
inline constexpr int kMaxWheelLetters = 10;

// Whether a board word ends in S: most such words are plurals of another word on the board.
inline bool EndsInS(std::string_view word) { return !word.empty() && (word.back() == 'S' || word.back() == 's'); }

// At most a third of a board's words may end in S, so no board is padded out with plurals.
inline int MostWordsEndingInS(int wordCount) { return wordCount / 3; }

}  // namespace Tessary
