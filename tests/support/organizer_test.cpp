/*
 * Checks how level numbers from 1 to 1104 are divided into packs and categories, and how level
 * files are sorted by the number in their names. PlacementOf and RangeOf are tested as two views
 * of the same table, one from the number and one from the pack and category. OrganizeSpecial fills
 * the organizer's own lists from levels, and Organize then writes those lists into the caller's
 * packs, so the two have to run in that order.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/LevelOrganizer.h"

namespace {
using Tessary::LevelOrganizer;

struct RangeCase {
  int level;
  int pack;  // -1: no category
  int category;
};

TEST(LevelOrganizer, PlacesLevelNumbersInTheirRanges) {
  // The cases sit on both sides of range edges, such as 4 and 5, 24 and 25, or 100 and 101. Packs
  // and categories count from 0, and 1104 is the last number with a place: 1105, 0 and -7 get
  // none.
  const RangeCase cases[] = {{1, 0, 0},    {4, 0, 0},    {5, 0, 1},    {17, 0, 4},    {24, 0, 4},  {25, 1, 0},
                             {100, 1, 4},  {101, 2, 0},  {532, 7, 0},  {533, 7, 1},   {804, 8, 3}, {805, 8, 4},
                             {1000, 9, 2}, {1001, 9, 3}, {1104, 9, 4}, {1105, -1, 0}, {0, -1, 0},  {-7, -1, 0}};
  for (const RangeCase& c : cases) {
    auto at = LevelOrganizer::PlacementOf(c.level);
    if (c.pack < 0) {
      EXPECT_FALSE(at) << c.level;
      continue;
    }
    ASSERT_TRUE(at) << c.level;
    EXPECT_EQ(at->pack, c.pack) << c.level;
    EXPECT_EQ(at->category, c.category) << c.level;
  }
}

// Walks the ranges in order and expects each to start one past the end of the last. Ending with
// expectedFirst at 1105 shows that 1 to 1104 are covered without gaps or overlaps.
TEST(LevelOrganizer, RangesFollowEachOtherWithoutGaps) {
  int expectedFirst = 1;
  for (int p = 0; p < LevelOrganizer::kDestinationCount; ++p)
    for (int c = 0; c < LevelOrganizer::kCategoriesPerDestination; ++c) {
      auto [first, last] = LevelOrganizer::RangeOf(p, c);
      EXPECT_EQ(first, expectedFirst) << p << "/" << c;
      EXPECT_GE(last, first);
      expectedFirst = last + 1;
    }
  EXPECT_EQ(expectedFirst, 1105);
}

TEST(LevelOrganizer, SortsFilesAndStopsAtTheFirstThatIsNoLevelNumber) {
  LevelOrganizer organizer;
  // A folder and an extension don't hide the number 17, and the entry is stored with its full
  // name. 1105 has a valid number but no range, and the call still succeeds.
  organizer.levels = {"levels/Quillmere_17.json", "Quillmere_1", "Quillmere_1000", "Quillmere_1105", "Quillmere_2"};
  ASSERT_TRUE(organizer.OrganizeSpecial());
  EXPECT_EQ(organizer.tokyo[0], (std::vector<std::string>{"Quillmere_1", "Quillmere_2"}));
  EXPECT_EQ(organizer.tokyo[4], (std::vector<std::string>{"levels/Quillmere_17.json"}));
  EXPECT_EQ(organizer.unitedStates[2], (std::vector<std::string>{"Quillmere_1000"}));
  EXPECT_EQ(organizer.egypt.size(), 5u);

  Platform::LogCapture log;
  // The second name has no number, so sorting stops there: 3 is already placed, while 5 is not
  // reached and its list stays empty. The results of the earlier call are gone as well.
  organizer.levels = {"Quillmere_3", "Quillmere_x4", "Quillmere_5"};
  EXPECT_FALSE(organizer.OrganizeSpecial());
  EXPECT_EQ(organizer.tokyo[0], (std::vector<std::string>{"Quillmere_3"}));
  EXPECT_TRUE(organizer.tokyo[1].empty());
  EXPECT_TRUE(log.Contains("Quillmere_x4"));
}

// Organize gets a vector of these local types directly, so it works through the member names
// levelFiles and categoryInfos and not through one fixed pack type.
struct Category {
  std::vector<std::string> levelFiles;
};
struct Pack {
  std::vector<Category> categoryInfos;
};

TEST(LevelOrganizer, OrganizeReplacesDestinationListsAndEmptiesPacksAfterThem) {
  LevelOrganizer organizer;
  organizer.levels = {"Quillmere_1", "Quillmere_30", "Quillmere_1104"};
  ASSERT_TRUE(organizer.OrganizeSpecial());
  // Packs 2 to 8 are left without categories, so Organize must not assume that a pack has as many
  // categories as there are lists for it.
  std::vector<Pack> packs(11);
  packs[0].categoryInfos = {{{"old"}}, {{"old"}}, {}, {}, {}, {{"old"}}};  // a sixth category has no list
  packs[1].categoryInfos.resize(5);
  packs[9].categoryInfos.resize(5);
  packs[10].categoryInfos = {{{"Daily_1", "Daily_2"}}};
  organizer.Organize(packs);
  EXPECT_EQ(packs[0].categoryInfos[0].levelFiles, (std::vector<std::string>{"Quillmere_1"}));
  EXPECT_TRUE(packs[0].categoryInfos[1].levelFiles.empty());
  EXPECT_TRUE(packs[0].categoryInfos[5].levelFiles.empty());
  EXPECT_EQ(packs[1].categoryInfos[0].levelFiles, (std::vector<std::string>{"Quillmere_30"}));
  EXPECT_EQ(packs[9].categoryInfos[4].levelFiles, (std::vector<std::string>{"Quillmere_1104"}));
  EXPECT_TRUE(packs[10].categoryInfos[0].levelFiles.empty());  // not a destination: emptied
}
}  // namespace
