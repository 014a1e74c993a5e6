// Level files, the canonical word order, cell lookups and the catalogue file.
#include "GameFixture.h"
#include "game/CatalogueFile.h"

namespace {

using namespace QuillTest;
using Tessary::LevelData;

TEST(LevelFile, MissingTypeIsAGridAndListWordsHaveNoPositions) {
  LevelData grid(R"({"id":"g","letters":"AB","words":[{"word":"AB","rowIndex":1,"colIndex":2}],"rowCount":3,"colCount":4})");
  EXPECT_FALSE(grid.isLoaded) << "nothing is parsed until asked";
  EXPECT_EQ(grid.LevelType(), LevelData::Type::Grid);
  EXPECT_TRUE(grid.isLoaded);
  ASSERT_EQ(grid.Words().size(), 1u);
  const auto& w = grid.Words()[0];
  EXPECT_EQ((std::vector<int>{w.BoardRowStartIndex, w.BoardColStartIndex, w.BoardRowEndIndex, w.BoardColEndIndex}),
            (std::vector<int>{1, 2, 1, 3}));
  ASSERT_TRUE(w.CoinIndices.has_value());
  EXPECT_TRUE(w.CoinIndices->empty());
  EXPECT_EQ(grid.BoardRows(), 3);

  LevelData list(R"({"id":"l","type":1,"words":[{"word":"AB","vertical":true,"rowIndex":5,"coinIndices":[0]}],"rowCount":9})");
  EXPECT_EQ(list.LevelType(), LevelData::Type::List);
  EXPECT_FALSE(list.Words()[0].CoinIndices.has_value());
  EXPECT_EQ(list.Words()[0].BoardRowStartIndex, 0);
  EXPECT_FALSE(list.Words()[0].IsVerticalOnBoard);
  EXPECT_EQ(list.BoardRows(), 0);
}

TEST(LevelFile, WordsAreOrderedByLengthThenAlphabetically) {
  LevelData level(R"({"type":1,"words":[{"word":"TEAS"},{"word":"TEA"},{"word":"ATE"},{"word":"EAT"}]})");
  std::vector<std::string> order;
  for (const auto& w : level.Words()) order.push_back(w.Word);
  EXPECT_EQ(order, (std::vector<std::string>{"ATE", "EAT", "TEA", "TEAS"}));
  ASSERT_NE(level.GetLevelWordData("tea"), nullptr);
  EXPECT_EQ(level.GetLevelWordData("tea")->Word, "TEA");
  EXPECT_EQ(level.GetLevelWordData("te"), nullptr);
}

TEST(LevelFile, CellLookupsResolveCrossingsByCanonicalOrder) {
  // TEAS runs down column 2 from row 0; ATE runs along row 1 from column 0, crossing it at (1,2).
  LevelData level(GridLevel("x", "TEAS", 4, 4, {{"TEAS", true, 0, 2}, {"ATE", false, 1, 0}}));
  int i = -1;
  EXPECT_EQ(level.GetLevelWordData(1, 2, i)->Word, "ATE");
  EXPECT_EQ(i, 2);
  EXPECT_EQ(level.GetLevelWordData(true, 1, 2)->Word, "TEAS");
  EXPECT_EQ(level.GetLevelWordData(3, 2, i)->Word, "TEAS");
  EXPECT_EQ(i, 3);
  i = -1;
  EXPECT_EQ(level.GetLevelWordData(3, 0, i), nullptr);
  EXPECT_EQ(i, 0);
}

TEST(LevelFile, UnreadableFileIsParsedOnceAndReadsAsEmpty) {
  Platform::LogCapture log;
  LevelData level("{not json");
  EXPECT_TRUE(level.Id().empty());
  EXPECT_TRUE(level.Words().empty());
  EXPECT_FALSE(level.IsReadable());
  EXPECT_EQ(log.Count("[LevelData]"), 1);
}

class CatalogueTest : public ::testing::Test {
 protected:
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.PathOf(relative)).parent_path());
    dir.WriteRaw(relative, text);
  }
  TempDataDir dir;
};

TEST_F(CatalogueTest, ReadsPacksColoursAndLevelFilesRelativeToTheCatalogue) {
  Write("cat/levels/a.json", CrossingLevel("a"));
  Write("levels/a.json", CrossingLevel("outside"));
  Write("secret.txt", "outside");
  Write("cat/catalogue.json", R"({"packs":[{"packName":"Tokyo","subName":"Japan","lineColor":"#FF000080",
    "tileColor":"#00FF00","background":"skyline","categories":[{"displayName":"Shibuya","coinsAwarded":25,
    "distanceTo":120,"background":"night","levels":["../levels/a.json","missing.json","levels/a.json"]}]},
    {"packName":"","categories":[{"displayName":"Daily","levels":[]}]}]})");
  Platform::LogCapture log;
  auto packs = Tessary::ReadCatalogue(dir.PathOf("cat/catalogue.json"));
  ASSERT_TRUE(packs.has_value());
  ASSERT_EQ(packs->size(), 2u);
  const auto& tokyo = (*packs)[0];
  EXPECT_EQ(tokyo.subName, "Japan");
  EXPECT_FLOAT_EQ(tokyo.lineColor.r, 1.0f);
  EXPECT_NEAR(tokyo.lineColor.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(tokyo.tileColor.a, 1.0f);
  const auto& shibuya = tokyo.categoryInfos[0];
  EXPECT_EQ(shibuya.coinsAwarded, 25);
  EXPECT_EQ(shibuya.distanceTo, 120);
  EXPECT_EQ(shibuya.background, "night");
  ASSERT_EQ(shibuya.levelFiles.size(), 3u);
  EXPECT_FALSE(shibuya.levelFiles[0].has_value()) << "paths may not climb out of the catalogue folder";
  EXPECT_TRUE(log.Contains("leaves the catalogue folder"));
  EXPECT_TRUE((*packs)[1].packName.empty());

  // The level files are read with the catalogue; one that cannot be read is a missing level.
  EXPECT_TRUE(log.Contains("Could not read the level file " + dir.PathOf("cat/missing.json")));
  EXPECT_FALSE(shibuya.levelFiles[1].has_value());
  LevelData present(shibuya.levelFiles[2]);
  EXPECT_EQ(present.Id(), "a");
  EXPECT_TRUE(present.IsReadable());
}

TEST(LevelFile, WheelLetterCountReadsOnlyTheLetters) {
  struct Case {
    std::string text;
    int letters;
  } cases[] = {
      {R"({"id":"a","letters":"TOPS","words":[]})", 4},
      {R"({"words":[{"word":"AB","letters":"XYZXYZ"}],"letters":"AB"})", 2},  // nested keys are not the wheel
      {"{\"letters\":\"\xC3\x89T\xC3\x89\"}", 3},                           // characters, not bytes
      {R"({"letters":7})", 0},
      {R"({"id":"none"})", 0},
      {"{not json", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Tessary::WheelLetterCount(c.text), c.letters) << c.text;
}

TEST_F(CatalogueTest, MissingLevelFileKeepsItsPlaceAndIsLogged) {
  std::vector<Tessary::PackInfo> packs(1);
  packs[0].packName = "P";
  packs[0].categoryInfos.resize(1);
  packs[0].categoryInfos[0].displayName = "Cat";
  packs[0].categoryInfos[0].levelFiles = {CrossingLevel("a"), std::nullopt, CrossingLevel("c")};
  Platform::LogCapture log;
  GameScene game(dir, packs);
  auto& gc = game.Start();
  EXPECT_TRUE(log.Contains("Null level file in category: Cat"));
  EXPECT_EQ(gc.GetLevelData(0, 0, 2)->GameLevelNumber, 3);
  gc.StartLevel(0, 0, 1);
  EXPECT_EQ(gc.CurrentActiveLevel(), nullptr) << "an unreadable level is not started";
}

TEST_F(CatalogueTest, ShippedCatalogueLoadsEveryLevel) {
  std::string path = std::string(QUILL_TEST_DATA) + "/../../content/catalogue.json";
  auto packs = Tessary::ReadCatalogue(path);
  ASSERT_TRUE(packs.has_value());
  ASSERT_GE(packs->size(), 2u);
  EXPECT_TRUE(packs->back().packName.empty()) << "the daily puzzles come last";
  size_t levels = 0;
  for (const auto& p : *packs)
    for (const auto& c : p.categoryInfos)
      for (const auto& f : c.levelFiles) {
        ASSERT_TRUE(f.has_value());
        ASSERT_TRUE(LevelData(f).IsReadable());
        ++levels;
      }
  EXPECT_GT(levels, 100u);
}

}  // namespace

namespace {
TEST(ExtraWords, ShippedBlockedListRefusesInflectedWordsAndKeepsLookalikes) {
  QuillTest::TempDataDir dir;
  QuillTest::GameScene game(dir);
  game.controller->ChangeSettings([](auto& s) {
    s.blockedWordsFile = std::string(QUILL_TEST_DATA) + "/../../content/blocked-words.txt";
    s.wordFile = QUILL_DICTIONARY;
  });
  auto& gc = game.Start();
  ASSERT_NE(gc.allWords, nullptr);
  for (const char* word : {"smuts", "sexed", "lusted", "nudest", "lewder", "dyked", "SMUT"}) {
    EXPECT_TRUE(gc.allWords->count(Tessary::ToLower(word))) << word << " is a dictionary word";
    EXPECT_FALSE(gc.IsValidExtraWord(word)) << word;
  }
  for (const char* word : {"assess", "class", "sexton", "peer", "butter", "titter", "spices"}) EXPECT_TRUE(gc.IsValidExtraWord(word)) << word;
}
}  // namespace
