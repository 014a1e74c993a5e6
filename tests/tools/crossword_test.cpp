/*
 * Follows a puzzle from word list to level file. BuildCrossword joins the words on a grid and
 * CrosswordProblems judges the result; that judge is tried on faulty layouts made by hand, so its
 * silence about built grids means something. BuildLevel falls back to a plain list when no grid
 * exists, and the text it is saved as must survive being read back.
 */
#include <gtest/gtest.h>

#include "support/CrosswordBuilder.h"
#include "support/LevelGenLetters.h"
#include "support/LevelGenLevel.h"

using Tessary::BuildCrossword;
using Tessary::BuildLevel;
using Tessary::CrosswordLayout;
using Tessary::CrosswordProblems;
using Tessary::kMaxCrosswordLetters;
using Tessary::LettersShowAWord;
using Tessary::LevelFileText;
using Tessary::LevelGenLevel;
using Tessary::LevelGenWord;
using Tessary::ReadLevelFile;
using Tessary::SmallestLetterSet;
using Tessary::WheelLetters;

namespace {
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(CrosswordBuilder, PlacesEveryWordOnOneTidyGrid) {
  // From the smallest pair to ten words, with BANANA for repeated letters, where a word can cross
  // another in several places.
  const std::vector<std::vector<std::string>> lists = {
      {"TOP", "POT"},
      {"STRANGE", "GARNETS", "ANGER", "RANGE", "GRANT", "STERN", "TEARS", "RATE", "NEST", "ART"},
      {"PLANETS", "PLANET", "PLANTS", "SLATE", "PANEL", "LEAPT", "NEST", "PAST", "TAP", "PEN"},
      {"BANANA", "BAN", "NAB", "ANA"},
  };
  for (const auto& words : lists) {
    std::optional<CrosswordLayout> layout = BuildCrossword(words);
    ASSERT_TRUE(layout) << words[0];
    // No word may be dropped to make the rest fit.
    EXPECT_EQ(layout->words.size(), words.size());
    EXPECT_TRUE(CrosswordProblems(*layout).empty()) << Joined(CrosswordProblems(*layout));
    // These grids come out at least as wide as they are tall.
    EXPECT_LE(layout->rows, layout->cols);
    EXPECT_EQ(BuildCrossword(words)->words[0].row, layout->words[0].row);  // deterministic
  }
}

TEST(CrosswordBuilder, GivesUpOnWordsThatShareNoLetter) {
  EXPECT_FALSE(BuildCrossword({"CAT", "DOG"}));
  // No words means no layout, not an empty grid.
  EXPECT_FALSE(BuildCrossword({}));
  EXPECT_TRUE(BuildCrossword({"SOLO"}));  // one word is its own grid
}

// Its scratch grid grows with the square of all letters: ten words of a thousand letters once
// ran for minutes and three thousand ran out of memory. Such input is refused at once.
TEST(CrosswordBuilder, RefusesMoreLettersThanALevelCouldHold) {
  for (std::size_t length : {1000u, 3000u}) {
    std::vector<std::string> words(10, std::string(length, 'A'));
    // Puts the B in a different place in each word, so all ten differ and still share the letter
    // A. That leaves the size, 10,000 letters or more, as the reason to refuse.
    for (std::size_t i = 0; i < words.size(); ++i) words[i][i] = 'B';
    EXPECT_FALSE(BuildCrossword(words)) << length;
  }
  std::vector<std::string> overLimit(kMaxCrosswordLetters / 4, "ABBA");
  overLimit[0] = "ABBAC";  // one letter more than the limit
  EXPECT_FALSE(BuildCrossword(overLimit));
}

TEST(CrosswordProblems, CatchesWordsThatTouchOrFloat) {
  struct Case {
    const char* name;
    // Rows, columns, then each word with its row, column and whether it runs down.
    CrosswordLayout layout;
    const char* fragment;
  };
  // Each layout breaks one rule on purpose. Side by side, the columns read TP, OO and PT; in
  // corner only, CAT starts diagonally below the last letter of TOP; in empty edge, TOP runs down
  // rows 0 to 2 and leaves row 3 of 4 bare.
  const Case cases[] = {
      {"end to end", {1, 7, {{"TOP", 0, 0, false}, {"POT", 0, 3, false}}}, "\"TOPPOT\""},
      {"side by side", {2, 3, {{"TOP", 0, 0, false}, {"POT", 1, 0, false}}}, "are not one of the words"},
      {"corner only", {2, 6, {{"TOP", 0, 0, false}, {"CAT", 1, 3, false}}}, "not all connected"},
      {"overlap", {1, 4, {{"TOPS", 0, 0, false}, {"OPS", 0, 1, false}}}, "along the same line"},
      {"empty edge", {4, 3, {{"TOP", 0, 0, true}, {"TAP", 0, 0, false}}}, "empty edge"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems = CrosswordProblems(c.layout);
    // Looks for the expected message among all of them, as one layout can break several rules: end
    // to end also leaves its seventh column empty.
    bool found = std::any_of(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(c.fragment) != std::string::npos; });
    EXPECT_TRUE(found) << c.name << ":\n" << Joined(problems);
  }
}

TEST(WheelLetters, SmallestSetInAnOrderThatSpellsNoWord) {
  const std::vector<std::vector<std::string>> lists = {
      {"TOP", "POT"}, {"ATE", "EAT", "TEA"}, {"LETTER", "TREE", "LET"}, {"BOOK", "BOO"}};
  // Each letter appears as often as the single word that needs it most: LETTER needs two E's and
  // two T's, and TREE's two E's add none, giving EELRTT.
  const char* smallest[] = {"OPT", "AET", "EELRTT", "BKOO"};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    EXPECT_EQ(SmallestLetterSet(lists[i]), smallest[i]);
    for (std::uint64_t seed : {1u, 2u, 99u}) {
      std::string letters = WheelLetters(lists[i], seed);
      std::string sorted = letters;
      // Sorting undoes the seed's order, which shows that the wheel holds exactly the smallest
      // set.
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, smallest[i]);
      EXPECT_FALSE(LettersShowAWord(letters, lists[i])) << letters;
    }
  }
}

TEST(BuildLevel, FallsBackToAListAndWritesTheLevelFormat) {
  LevelGenLevel grid = BuildLevel({"G", {"STONE", "NOTES", "ONES", "TONE"}, false, true, 7});
  // Stops here on a list, since the later checks are about a grid.
  ASSERT_EQ(grid.type, LevelGenLevel::Type::Grid);
  int coinWords = 0;
  for (const LevelGenWord& w : grid.words) coinWords += w.awardCoins ? 1 : 0;
  // Exactly one word carries the coins, however many the level has.
  EXPECT_EQ(coinWords, 1);

  LevelGenLevel list = BuildLevel({"L", {"CAT", "DOG"}, false, true, 7});
  EXPECT_EQ(list.type, LevelGenLevel::Type::List);  // no crossword joins them

  std::vector<std::string> problems;
  std::optional<LevelGenLevel> back = ReadLevelFile(LevelFileText(grid), &problems);
  ASSERT_TRUE(back);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(back->rowCount, grid.rowCount);
  EXPECT_EQ(back->words.size(), grid.words.size());
  // Comparing the texts covers every field the format writes, beyond the two checked above.
  EXPECT_EQ(LevelFileText(*back), LevelFileText(grid));
  EXPECT_EQ(LevelFileText(list).find("rowIndex"), std::string::npos);  // list levels carry no positions
}
}  // namespace
