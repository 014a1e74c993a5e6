#pragma once
// Lays a word list out as one connected, compact crossword.
#include <optional>
#include <string>
#include <vector>

#include "support/CrosswordLayout.h"

namespace Tessary {

struct CrosswordOptions {
  // Partial layouts kept after each word; wider finds smaller grids, slower.
  int beamWidth = 24;
  // Shared cells are worth this much grid area each when choosing between layouts.
  int crossingWorth = 8;
  // Turn the result so it is never taller than wide (the board sits above the wheel).
  bool landscape = true;
};

// The most letters (all words together) a crossword is built from: the builder's scratch grid
// grows with the square of the letters, and a level's words are far fewer.
inline constexpr int kMaxCrosswordLetters = 400;

// Every word placed, connected, and breaking none of the CrosswordProblems rules; nothing when
// no such layout was found or the words hold more than kMaxCrosswordLetters letters. Words are
// placed as given (letter case kept); the same input always gives the same layout.
std::optional<CrosswordLayout> BuildCrossword(const std::vector<std::string>& words,
                                              const CrosswordOptions& options = {});

}  // namespace Tessary
