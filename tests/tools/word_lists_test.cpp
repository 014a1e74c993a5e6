/*
 * Pins down the word filters and the level tables that the generator builds from them. Short
 * literal lists go through `ParseWordList` and `IsRomanNumeral`, the ramp is sampled over 1104
 * levels, and a small run of `GenerateLevelTables` is checked row by row before its CSV text is
 * compared. The small run uses a list so short that letter sets run out, which puts the fallback
 * for the daily puzzles under test.
 */
#include <gtest/gtest.h>

#include "support/BlockedWords.h"
#include "support/LevelGenRules.h"
#include "support/LevelGenTables.h"
#include "support/LevelGenWords.h"

using Platform::ToLower;
using Tessary::GenerateLevelTables;
using Tessary::IsRomanNumeral;
using Tessary::LevelGenSettings;
using Tessary::LevelShape;
using Tessary::LevelTableRow;
using Tessary::LevelTableText;
using Tessary::MostWordsEndingInS;
using Tessary::ParseBlockedWords;
using Tessary::ParseWordList;
using Tessary::ShapeOfLevel;

namespace {
TEST(WordLists, DictionaryKeepsPlainLowerCaseWords) {
  // Capitals, apostrophes, accents and digits drop a word, spaces around "owl" are trimmed, and
  // the second "cat" is ignored.
  EXPECT_EQ(ParseWordList("cat\nCat\ndog's\ncafé\ncat\n  owl \nx1\n"), (std::vector<std::string>{"cat", "owl"}));
}

TEST(WordLists, RomanNumeralsAreRecognised) {
  for (const char* numeral : {"xxx", "lvii", "xxix", "mcmxc", "iv", "xci"})
    EXPECT_TRUE(IsRomanNumeral(numeral)) << numeral;
  // "mix" is a well-formed numeral, 1009, yet must stay usable as a word. "iiii" has only numeral
  // letters but is not well formed.
  for (const char* word : {"mix", "mild", "civic", "dim", "lid", "ill", "vivid", "iiii", ""})
    EXPECT_FALSE(IsRomanNumeral(word)) << word;
}

TEST(LevelGenTables, RampsFromShortEasyLevelsToLongFullOnes) {
  EXPECT_EQ(ShapeOfLevel(2, 1104).letters, 3);
  EXPECT_LE(ShapeOfLevel(2, 1104).words, 3);
  int previousLetters = 3;
  // Starts at 2 because level 1 is the fixed tutorial. Equal letter counts may follow each other;
  // only a drop fails.
  for (int n = 2; n <= 1104; ++n) {
    LevelShape shape = ShapeOfLevel(n, 1104);
    EXPECT_GE(shape.letters, previousLetters) << n;
    EXPECT_LE(shape.letters, 7);
    EXPECT_LE(shape.words, 10);
    previousLetters = shape.letters;
  }
  EXPECT_EQ(ShapeOfLevel(1103, 1104).letters, 7);
  EXPECT_EQ(ShapeOfLevel(1103, 1104).words, 10);
}

TEST(LevelGenTables, NeverRepeatsALetterSetCapsPluralsAndPrefersTheMostUsedWords) {
  // Most used first, as the common band orders them: the plurals come early, so only the cap
  // keeps them off; the few four-letter sets are all taken by levels 9 to 12 before the daily
  // puzzles, which fall back to them, are made.
  std::vector<std::string> words = {"notes", "tones", "ones", "nets", "stone", "onset", "note", "tone", "one",
                                    "not",   "ton",   "ten",  "net",  "set",   "son",   "toe",  "eon",  "nest",
                                    "sent",  "tens",  "damn", "dams", "smut",  "smuts", "must", "sum",  "tums"};
  LevelGenSettings settings;
  settings.levelCount = 12;
  settings.dailyCount = 3;
  std::vector<LevelTableRow> rows = GenerateLevelTables(words, ParseBlockedWords("damn\nsmut\n"), {"tens"}, settings);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].words, (std::vector<std::string>{"TOP", "POT"}));
  std::set<std::string> letterSets{"OPT"};
  // Skips row 0, the tutorial, whose letter set is already in `letterSets`.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // The sorted letters of a row's first word stand for its letter set, so "NOTES" and "STONE"
    // give the same key.
    std::string key = rows[i].words[0];
    std::sort(key.begin(), key.end());
    EXPECT_TRUE(letterSets.insert(key).second) << rows[i].fileName << ": " << key << " again";  // dailies too
    int endingInS = 0;
    for (const std::string& w : rows[i].words) {
      EXPECT_NE(w, "DAMN");
      EXPECT_NE(w, "SMUTS");  // an inflection of a blocked word
      EXPECT_NE(w, "TENS");
      endingInS += w.back() == 'S';
    }
    EXPECT_LE(endingInS, MostWordsEndingInS(int(rows[i].words.size()))) << rows[i].fileName;
  }
  // Among words of one length the most used comes first.
  auto rank = [&](const std::string& upper) {
    // Position in `words`, so a smaller rank means a more used word. The list is lower case and
    // the rows upper case, hence the conversion.
    return std::find(words.begin(), words.end(), ToLower(upper)) - words.begin();
  };
  int checked = 0;
  // Starts at 2 so that the first word of a row is never compared; the order by use is only asked
  // of the words after it.
  for (const LevelTableRow& row : rows)
    for (std::size_t i = 2; i < row.words.size(); ++i)
      if (row.words[i].size() == row.words[i - 1].size()) {
        EXPECT_LT(rank(row.words[i - 1]), rank(row.words[i])) << row.fileName;
        ++checked;
      }
  // Without this the test would also pass if no row had two later words of equal length.
  EXPECT_GT(checked, 0);
  std::string text = LevelTableText(rows);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "fileName,packIndex,categoryIndex,word1,word2,word3,word4,word5,word6,word7,word8,word9,word10,layout");
  // Two words leave word3 to word10 empty: 8 empty fields, so 9 commas stand between POT and the
  // layout.
  EXPECT_NE(text.find("Quillmere_1,0,0,TOP,POT,,,,,,,,,grid\n"), std::string::npos);
}
}  // namespace
