/*
 * Measures a catalogue and prints the result as text. MeasureCatalogue walks the listed levels
 * once, adding to the totals and to a running sum per band, and keeps the word sets and letter
 * sets seen so far to find repeats. Means and shared sets are worked out after that walk, since
 * they need the full counts. FiguresText only formats the figures it is given.
 */
#include "support/LevelGenStats.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/Json.h"
#include "support/LevelGenRules.h"
#include "support/LevelGenWords.h"

namespace Tessary {

namespace {
// A range of level numbers, both ends included; a first of 0 marks the band for levels without a
// regular number.
struct Band {
  const char* name;
  int first, last;  // regular level numbers; 0, 0 for the daily puzzles
};
constexpr Band kBands[] = {{"1-100", 1, 100},     {"101-250", 101, 250},   {"251-500", 251, 500},
                           {"501-750", 501, 750}, {"751-1104", 751, 1104}, {"daily", 0, 0}};

// Gives the same key for letters in any order or case: "pto" and "TOP" both become "OPT".
std::string SortedLetters(std::string_view text) {
  std::string key = ToUpper(text);
  std::sort(key.begin(), key.end());
  return key;
}

}  // namespace

ContentFigures MeasureCatalogue(std::string_view catalogueText, const LevelFileReader& readLevel,
                                const BlockedWordList& blocked, const std::set<std::string>& common) {
  ContentFigures figures;
  struct Sums {
    int levels = 0;
    long letters = 0, words = 0;
  };
  // Runs parallel to kBands: sums[b] belongs to kBands[b].
  std::vector<Sums> sums(std::size(kBands));
  std::set<std::string> wordSets;
  std::map<std::string, int> letterSetUses;
  for (const std::string& path : ListedLevelPaths(catalogueText)) {
    std::optional<std::string> text = readLevel(path);
    std::optional<LevelGenLevel> level = text ? ReadLevelFile(*text, nullptr) : std::nullopt;
    // Skipped before anything is counted, so an unreadable level does not pull the means down.
    if (!level) continue;
    ++figures.levels;
    // 0 stands for any path without a regular number, which puts it in the daily band.
    int number = RegularLevelNumber(path).value_or(0);
    std::vector<std::string> words;
    int endingInS = 0, obscure = 0;
    for (const LevelGenWord& w : level->words) {
      words.push_back(ToUpper(w.word));
      if (EndsInS(w.word)) ++endingInS;
      if (IsBlockedWord(w.word, blocked)) ++figures.blockedWords;
      // With an empty common set no word counts as obscure; otherwise the set must hold lower-case
      // words.
      if (!common.empty() && !common.count(ToLower(w.word))) ++obscure;
    }
    figures.obscureWords += obscure;
    if (obscure) ++figures.obscureLevels;
    // Level 750 counts here and also in the 501-750 band.
    if (number >= 750) {
      ++figures.regularLevelsFrom750;
      if (obscure) ++figures.obscureLevelsFrom750;
    }
    int count = int(words.size());
    // Doubling avoids rounding: 3 of 6 words gives 6 >= 6 and counts, 2 of 5 gives 4 >= 5 and does
    // not. An all-plural board counts in both figures.
    if (count > 0 && endingInS * 2 >= count) ++figures.pluralHeavyBoards;
    if (count > 0 && endingInS == count) ++figures.allPluralBoards;
    std::sort(words.begin(), words.end());
    std::string wordSet;
    // The words are sorted and upper case, so order and case do not matter, and the space keeps
    // word borders apart.
    for (const std::string& w : words) wordSet += w + " ";
    if (!wordSets.insert(wordSet).second) ++figures.repeatedPuzzles;
    ++letterSetUses[SortedLetters(level->letters)];
    for (std::size_t b = 0; b < std::size(kBands); ++b) {
      const Band& band = kBands[b];
      bool in = band.first == 0 ? number == 0 : number >= band.first && number <= band.last;
      if (!in) continue;
      ++sums[b].levels;
      sums[b].letters += long(level->letters.size());
      sums[b].words += count;
    }
  }
  for (const auto& [set, uses] : letterSetUses)
    if (uses > 1) {
      ++figures.sharedLetterSets;
      // Adds all levels on the set, the first one too: a set used by 3 levels adds 3 here and 1
      // above.
      figures.levelsOnSharedSets += uses;
    }
  for (std::size_t b = 0; b < std::size(kBands); ++b) {
    LevelBandFigures band{kBands[b].name, sums[b].levels, 0, 0};
    // An empty band keeps means of 0 rather than dividing by zero.
    if (band.levels) {
      band.meanLetters = double(sums[b].letters) / band.levels;
      band.meanWords = double(sums[b].words) / band.levels;
    }
    figures.bands.push_back(band);
  }
  return figures;
}

std::string FiguresText(const ContentFigures& f, bool withCommonBand) {
  std::string text;
  auto line = [&](const std::string& label, const std::string& value) { text += label + ": " + value + "\n"; };
  line("levels", std::to_string(f.levels));
  line("blocked target words", std::to_string(f.blockedWords));
  if (withCommonBand) {
    line("obscure target words (outside the common band)",
         std::to_string(f.obscureWords) + " in " + std::to_string(f.obscureLevels) + " levels");
    line("levels from 750 on with an obscure word",
         std::to_string(f.obscureLevelsFrom750) + " of " + std::to_string(f.regularLevelsFrom750));
  }
  line("plural-heavy boards (half or more words end in S)", std::to_string(f.pluralHeavyBoards));
  line("all-plural boards", std::to_string(f.allPluralBoards));
  line("levels repeating an earlier puzzle", std::to_string(f.repeatedPuzzles));
  line("letter sets shared by several levels",
       std::to_string(f.sharedLetterSets) + " sets, " + std::to_string(f.levelsOnSharedSets) + " levels");
  text += "band      levels  letters  words\n";
  for (const LevelBandFigures& band : f.bands) {
    char row[96];
    // The widths match the heading: nine characters and a space put the count under "levels".
    // snprintf cuts a row that would overrun the buffer.
    std::snprintf(row, sizeof row, "%-9s %6d  %7.2f  %5.2f\n", band.name.c_str(), band.levels, band.meanLetters,
                  band.meanWords);
    text += row;
  }
  return text;
}

}  // namespace Tessary
