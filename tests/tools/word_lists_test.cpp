#include <gtest/gtest.h>

#include "support/LevelGenTables.h"
#include "support/LevelGenWords.h"

namespace {
TEST(WordLists, BlockedWordsMatchWithTheirPluralsOnly) {
  std::set<std::string> blocked = ParseBlockedWords("# comment\nhell\n  Damn  # trailing comment\n\nbutt\r\n");
  EXPECT_EQ(blocked, (std::set<std::string>{"hell", "damn", "butt"}));
  for (const char* word : {"HELL", "hells", "damns", "Butts"}) EXPECT_TRUE(IsBlockedWord(word, blocked)) << word;
  for (const char* word : {"shell", "hello", "butter", "dam"}) EXPECT_FALSE(IsBlockedWord(word, blocked)) << word;
}

TEST(WordLists, DictionaryKeepsPlainLowerCaseWords) {
  EXPECT_EQ(ParseWordList("cat\nCat\ndog's\ncafé\ncat\n  owl \nx1\n"), (std::vector<std::string>{"cat", "owl"}));
}

TEST(WordLists, RomanNumeralsAreRecognised) {
  for (const char* numeral : {"xxx", "lvii", "xxix", "mcmxc", "iv", "xci"}) EXPECT_TRUE(IsRomanNumeral(numeral)) << numeral;
  for (const char* word : {"mix", "mild", "civic", "dim", "lid", "ill", "vivid", "iiii", ""}) EXPECT_FALSE(IsRomanNumeral(word)) << word;
}

TEST(LevelGenTables, RampsFromShortEasyLevelsToLongFullOnes) {
  EXPECT_EQ(ShapeOfLevel(2, 1104).letters, 3);
  EXPECT_LE(ShapeOfLevel(2, 1104).words, 3);
  int previousLetters = 3;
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

TEST(LevelGenTables, NeverRepeatsALetterSetInAPackAndWritesThirteenColumnsPlusLayout) {
  std::vector<std::string> words = {"stone", "notes", "tones", "onset", "note", "tone", "ones", "nest", "sent", "tens",
                                    "net",   "ten",   "one",   "son",   "not",  "ton",  "toe",  "set",  "damn", "dams"};
  LevelGenSettings settings;
  settings.levelCount = 6;
  settings.dailyCount = 0;
  std::vector<LevelTableRow> rows = GenerateLevelTables(words, {"damn"}, {"tens"}, settings);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].words, (std::vector<std::string>{"TOP", "POT"}));
  std::set<std::string> letterSets;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    std::string key = rows[i].words[0];
    std::sort(key.begin(), key.end());
    EXPECT_TRUE(letterSets.insert(key).second) << key;
    for (const std::string& w : rows[i].words) {
      EXPECT_NE(w, "DAMN");
      EXPECT_NE(w, "TENS");
    }
  }
  std::string text = LevelTableText(rows);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "fileName,packIndex,categoryIndex,word1,word2,word3,word4,word5,word6,word7,word8,word9,word10,layout");
  EXPECT_NE(text.find("Quillmere_1,0,0,TOP,POT,,,,,,,,,grid\n"), std::string::npos);
}
}  // namespace
