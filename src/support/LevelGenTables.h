#pragma once
// Proposes level tables from a dictionary: one row per level, words chosen along a difficulty
// ramp from the letters of a base word.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/BlockedWords.h"

namespace Tessary {

struct LevelTableRow {
  std::string fileName;
  int packIndex = 0;
  int categoryIndex = 0;
  std::vector<std::string> words;  // upper case, base word first
  bool asList = false;
};

struct LevelGenSettings {
  std::uint64_t seed = 20240601;
  int levelCount = 1104;  // "Quillmere_1" .. in the ten destinations
  int dailyCount = 367;   // "Daily_1" .. in the pack after them
  int dailyPackIndex = 10;
  // Categories (pack, category) played on the list board.
  std::set<std::pair<int, int>> listCategories = {{1, 2}, {4, 3}, {7, 1}};
};

// Letters and number of words for level `number` of the regular progression (1 = the first).
struct LevelShape {
  int letters = 3;
  int words = 2;
};
LevelShape ShapeOfLevel(int number, int levelCount);

// All rows, regular levels first, then the daily puzzles. `dictionary` holds the lower-case words
// a level may ask for, the most used first: among words of one length a level takes the most
// used. Blocked words and their inflections, Roman numerals and the words in `uncommon` (list
// entries that are abbreviations or too rare to ask for) are never used. No letter set repeats in
// the whole catalogue, no board has more words ending in S than MostWordsEndingInS allows, and
// every grid row is one the crossword builder can lay out. Level 1 is the tutorial: TOP and POT.
std::vector<LevelTableRow> GenerateLevelTables(const std::vector<std::string>& dictionary,
                                               const BlockedWordList& blocked,
                                               const std::set<std::string>& uncommon = {},
                                               const LevelGenSettings& settings = {});

// A level table in the 13-column format plus a "layout" column ("grid" or "list").
std::string LevelTableText(const std::vector<LevelTableRow>& rows);

}  // namespace Tessary
