#pragma once
// Figures of a catalogue's content: the words it asks for, plurals, repeats and the difficulty
// ramp, so a rebuild can be compared with the catalogue before it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/BlockedWords.h"
#include "support/LevelGenVerify.h"

namespace Tessary {

struct LevelBandFigures {
  std::string name;  // "1-100", ..., "daily"
  int levels = 0;
  double meanLetters = 0;
  double meanWords = 0;
};

struct ContentFigures {
  int levels = 0;
  int blockedWords = 0;   // target words on the blocked list, inflections included
  int obscureWords = 0;   // target words outside the common band (when one is given)
  int obscureLevels = 0;  // levels asking for one
  int obscureLevelsFrom750 = 0;
  int regularLevelsFrom750 = 0;
  int pluralHeavyBoards = 0;  // half or more of the words end in S
  int allPluralBoards = 0;
  int repeatedPuzzles = 0;     // levels with the same words as an earlier level
  int sharedLetterSets = 0;    // letter sets used by more than one level
  int levelsOnSharedSets = 0;  // levels using such a set
  std::vector<LevelBandFigures> bands;
};

// Reads every level the catalogue lists; unreadable levels are left out of the figures.
ContentFigures MeasureCatalogue(std::string_view catalogueText, const LevelFileReader& readLevel,
                                const BlockedWordList& blocked, const std::set<std::string>& common);

std::string FiguresText(const ContentFigures& figures, bool withCommonBand);

}  // namespace Tessary
