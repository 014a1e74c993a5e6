// Level files, the canonical word order, cell lookups and the catalogue file.
#include "GameFixture.h"
#include "game/CatalogueFile.h"

namespace {

using namespace QuillTest;
using Tessary::LevelData;

// Runs level text and catalogue files through the readers and then through whole games, checking
// what each stage hands to the next. A LevelData is built from text or from a catalogue entry and
// parses when first asked, so a log capture has to exist before the first getter is called. The
// catalogue tests write real files into a temporary folder, call ReadCatalogue on them and pass
// the resulting level entries to LevelData or compare the log. A level that could not be read
// stays in its list as an empty entry, so later levels keep their index and number. The last tests
// run the shipped catalogue and word lists through the same calls.
TEST(LevelFile, MissingTypeIsAGridAndListWordsHaveNoPositions) {
  LevelData grid(
      R"({"id":"g","letters":"AB","words":[{"word":"AB","rowIndex":1,"colIndex":2}],"rowCount":3,"colCount":4})");
  EXPECT_FALSE(grid.isLoaded) << "nothing is parsed until asked";
  // This getter triggers the parse, which is why isLoaded is checked on both sides of it. The text
  // has no "type", so Grid is the default.
  EXPECT_EQ(grid.LevelType(), LevelData::Type::Grid);
  EXPECT_TRUE(grid.isLoaded);
  ASSERT_EQ(grid.Words().size(), 1u);
  const auto& w = grid.Words()[0];
  // AB runs across from row 1, column 2, and the end is inclusive: column 2 + 2 letters - 1 = 3,
  // with the row staying at 1.
  EXPECT_EQ((std::vector<int>{w.BoardRowStartIndex, w.BoardColStartIndex, w.BoardRowEndIndex, w.BoardColEndIndex}),
            (std::vector<int>{1, 2, 1, 3}));
  // A grid word without "coinIndices" still gets a list, an empty one. The list level below gets
  // no value at all, even though its text supplies one.
  ASSERT_TRUE(w.CoinIndices.has_value());
  EXPECT_TRUE(w.CoinIndices->empty());
  EXPECT_EQ(grid.BoardRows(), 3);

  // The placement members are filled in on purpose: a list level has to ignore vertical, rowIndex
  // 5, coinIndices and rowCount 9, giving row 0, not vertical, no coins and 0 board rows.
  LevelData list(
      R"({"id":"l","type":1,"words":[{"word":"AB","vertical":true,"rowIndex":5,"coinIndices":[0]}],"rowCount":9})");
  EXPECT_EQ(list.LevelType(), LevelData::Type::List);
  EXPECT_FALSE(list.Words()[0].CoinIndices.has_value());
  EXPECT_EQ(list.Words()[0].BoardRowStartIndex, 0);
  EXPECT_FALSE(list.Words()[0].IsVerticalOnBoard);
  EXPECT_EQ(list.BoardRows(), 0);
}

TEST(LevelFile, WordsAreOrderedByLengthThenAlphabetically) {
  // The words are given out of order. Length decides first, so TEAS goes last although it is
  // listed first, and the three-letter words then sort as ATE, EAT, TEA.
  LevelData level(R"({"type":1,"words":[{"word":"TEAS"},{"word":"TEA"},{"word":"ATE"},{"word":"EAT"}]})");
  std::vector<std::string> order;
  for (const auto& w : level.Words()) order.push_back(w.Word);
  EXPECT_EQ(order, (std::vector<std::string>{"ATE", "EAT", "TEA", "TEAS"}));
  // The lookup ignores case but needs the whole word: "te" begins two of the stored words and
  // still finds nothing.
  ASSERT_NE(level.GetLevelWordData("tea"), nullptr);
  EXPECT_EQ(level.GetLevelWordData("tea")->Word, "TEA");
  EXPECT_EQ(level.GetLevelWordData("te"), nullptr);
}

TEST(LevelFile, CellLookupsResolveCrossingsByCanonicalOrder) {
  // TEAS runs down column 2 from row 0; ATE runs along row 1 from column 0, crossing it at (1,2).
  LevelData level(GridLevel("x", "TEAS", 4, 4, {{"TEAS", true, 0, 2}, {"ATE", false, 1, 0}}));
  int i = -1;
  // Both words cover this cell. Without a direction the first in canonical order wins, so the
  // shorter ATE beats TEAS, and i receives the letter's position in it: column 2 - column 0 = 2.
  EXPECT_EQ(level.GetLevelWordData(1, 2, i)->Word, "ATE");
  EXPECT_EQ(i, 2);
  // The overload with a leading bool picks by direction, so true returns the vertical word at the
  // same crossing.
  EXPECT_EQ(level.GetLevelWordData(true, 1, 2)->Word, "TEAS");
  // Only TEAS covers this cell. It starts at row 0, so row 3 holds its letter 3.
  EXPECT_EQ(level.GetLevelWordData(3, 2, i)->Word, "TEAS");
  EXPECT_EQ(i, 3);
  // Set to a value no lookup returns, so that the 0 afterwards proves a miss writes the index as
  // well as returning null.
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
  // Several getters have asked by now, yet there is one log line: a failed parse is remembered and
  // not tried again.
  EXPECT_EQ(log.Count("[LevelData]"), 1);
}

// Files a hostile or careless editor could ship. Each is refused as a whole: the level cannot be
// played (and the progression passes it by), it reads as empty, and the log says why once.
TEST(LevelFile, RefusesGridsTheBoardCannotShowAndRepeatedMembers) {
  struct Case {
    const char* text;
    const char* why;
  };
  // Longer than either side of the largest board, while the level around it declares a valid 3x3
  // grid, so the word's length is the reason for the refusal.
  const std::string longWord(40, 'A');
  // Kept in a named string because the case table stores only a pointer to its characters, which
  // must stay valid through the loop.
  const std::string longLevel =
      R"({"id":"w","letters":"A","rowCount":3,"colCount":3,"words":[{"word":")" + longWord + R"("}]})";
  // The cases cover sizes far beyond the limit, one column too many (31 against 30), a negative
  // size, start positions at both ends of the int range, a word too long for the board, and a
  // member repeated at the top level or inside a word.
  const Case cases[] = {
      {R"({"id":"a","rowCount":60000,"colCount":60000,"words":[{"word":"TO"}]})", "its grid of 60000x60000"},
      {R"({"id":"b","rowCount":2e9,"colCount":3,"words":[{"word":"TO"}]})", "does not fit the board's 30x30"},
      {R"({"id":"c","rowCount":3,"colCount":31,"words":[{"word":"TO"}]})", "its grid of 3x31"},
      {R"({"id":"d","rowCount":-1,"colCount":3,"words":[{"word":"TO"}]})", "its grid of -1x3"},
      {R"({"id":"e","rowCount":3,"colCount":3,"words":[{"word":"TO","rowIndex":2147483647}]})",
       "starts at row 2147483647"},
      {R"({"id":"f","rowCount":3,"colCount":3,"words":[{"word":"TO","colIndex":-2147483648}]})", "column -2147483648"},
      {longLevel.c_str(), "has 40 letters, more than the board's 30x30 holds"},
      {R"({"id":"first","letters":"TO","id":"second","words":[]})", "the member \"id\" appears twice"},
      {R"({"id":"g","words":[{"word":"TO","word":"OX"}]})", "the member \"word\" appears twice"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one to that case's own message, however many
    // getters ask.
    Platform::LogCapture log;
    LevelData level(c.text);
    EXPECT_FALSE(level.IsReadable()) << c.text;
    EXPECT_TRUE(level.Words().empty()) << c.text;
    EXPECT_EQ(level.BoardRows(), 0) << c.text;
    EXPECT_EQ(log.Count("[LevelData]"), 1) << c.text;
    EXPECT_TRUE(log.Contains(c.why)) << c.text << " should say: " << c.why;
  }
  // The id read ahead of the parse does not change when the parse refuses the file.
  LevelData twice(R"({"id":"first","letters":"TO","id":"second","words":[]})");
  EXPECT_EQ(twice.Id(), "first");
  // This getter needs the parse, which refuses the repeated "id", so the letters read as empty
  // although the text has TO. The id is asked for before and after to show that it stays the first
  // one.
  EXPECT_EQ(twice.Letters(), "");
  EXPECT_EQ(twice.Id(), "first");

  // The largest board, and a word leaving its own smaller grid, are still played.
  LevelData largest(GridLevel("big", "TO", 30, 30, {{"TO", false, 29, 28}}));
  // TO starts at row 29, column 28 and ends at column 29, the very last cell of a 30x30 grid.
  EXPECT_TRUE(largest.IsReadable());
  EXPECT_EQ(largest.BoardRows(), 30);
  LevelData leaving(GridLevel("leave", "TO", 2, 2, {{"TO", false, 0, 30}}));
  // Being readable and fitting the grid are separate answers: a word at column 30 of a 2x2 grid
  // fails only the second.
  EXPECT_TRUE(leaving.IsReadable());
  EXPECT_FALSE(leaving.WordsFitGrid());
}

// Gives each test its own temporary folder to lay out a catalogue in, since the test framework
// builds a new fixture object for every test.
class CatalogueTest : public ::testing::Test {
 protected:
  // Creates the folders on the way first, so a test can name a nested path such as
  // cat/levels/a.json directly.
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.PathOf(relative)).parent_path());
    dir.WriteRaw(relative, text);
  }
  TempDataDir dir;
};

TEST_F(CatalogueTest, ReadsPacksColoursAndLevelFilesRelativeToTheCatalogue) {
  Write("cat/levels/a.json", CrossingLevel("a"));
  // The climbing path "../levels/a.json" leads to this existing file, so its refusal comes from
  // the path rule and not from a missing file. Its different id would reveal it if it were read in
  // place of the inner one.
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
  // Colours are read as red, green, blue and an optional alpha. In #FF000080 red FF gives 1.0 and
  // alpha 80 is 128 of 255, about 0.502; #00FF00 has no alpha and counts as opaque.
  EXPECT_FLOAT_EQ(tokyo.lineColor.r, 1.0f);
  EXPECT_NEAR(tokyo.lineColor.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(tokyo.tileColor.a, 1.0f);
  const auto& shibuya = tokyo.categoryInfos[0];
  EXPECT_EQ(shibuya.coinsAwarded, 25);
  EXPECT_EQ(shibuya.distanceTo, 120);
  EXPECT_EQ(shibuya.background, "night");
  // Refused and missing files keep their places, so the readable one is still third.
  ASSERT_EQ(shibuya.levelFiles.size(), 3u);
  EXPECT_FALSE(shibuya.levelFiles[0].has_value()) << "paths may not climb out of the catalogue folder";
  EXPECT_TRUE(log.Contains("leaves the catalogue folder"));
  EXPECT_TRUE((*packs)[1].packName.empty());

  // The level files are read with the catalogue; one that cannot be read is a missing level.
  EXPECT_TRUE(log.Contains("Could not read the level file " + dir.PathOf("cat/missing.json")));
  EXPECT_FALSE(shibuya.levelFiles[1].has_value());
  // A catalogue entry goes straight into LevelData. The id "a" shows that the file under cat/ was
  // the one read.
  LevelData present(shibuya.levelFiles[2]);
  EXPECT_EQ(present.Id(), "a");
  EXPECT_TRUE(present.IsReadable());
}

// A symbolic link inside the content folder may point anywhere: the check follows it. Whatever a
// file holds never reaches the log, not even from the reader's parse error.
TEST_F(CatalogueTest, LinksLeadingOutOfTheFolderAreRefusedAndNoContentIsLogged) {
  namespace fs = std::filesystem;
  Write("cat/levels/a.json", CrossingLevel("a"));
  // This file lies inside the folder and is therefore read, but it is not JSON. It starts with the
  // same word as the outside file, so one search of the log covers both.
  Write("cat/levels/junk.json", "root:x:0:0:inside");
  Write("private/passwd", "root:x:0:0:outside");
  fs::create_symlink(dir.PathOf("private/passwd"), dir.PathOf("cat/levels/evil.json"));
  // Through this link "linked/passwd" looks like a path within the folder; only following the link
  // shows where it ends.
  fs::create_directory_symlink(dir.PathOf("private"), dir.PathOf("cat/linked"));
  // A relative link target is resolved from the link's own folder, so this one leads to
  // cat/levels/a.json.
  fs::create_symlink("a.json", dir.PathOf("cat/levels/alias.json"));
  Write("cat/catalogue.json", R"({"packs":[{"packName":"P","categories":[{"displayName":"C","levels":[
    "levels/evil.json","linked/passwd","levels/alias.json","levels/junk.json"]}]}]})");
  Platform::LogCapture log;
  auto packs = Tessary::ReadCatalogue(dir.PathOf("cat/catalogue.json"));
  ASSERT_TRUE(packs.has_value());
  const auto& files = (*packs)[0].categoryInfos[0].levelFiles;
  ASSERT_EQ(files.size(), 4u);
  EXPECT_FALSE(files[0].has_value());
  EXPECT_FALSE(files[1].has_value());
  // One line for the linked file and one for the file reached through the linked folder.
  EXPECT_EQ(log.Count("leads outside the catalogue folder"), 2);
  EXPECT_EQ(LevelData(files[2]).Id(), "a") << "a link that stays inside is followed";
  LevelData junk(files[3]);
  // This call parses the junk text, so it has to come before the log checks below; otherwise they
  // would say nothing about the parse error.
  EXPECT_FALSE(junk.IsReadable());
  EXPECT_TRUE(log.Contains("[LevelData]"));
  EXPECT_FALSE(log.Contains("root")) << "file contents reached the log";
}

TEST(LevelFile, WheelLetterCountReadsOnlyTheLetters) {
  // Only a top-level "letters" string counts, so the six nested letters are passed over and the
  // result is 2. The accented text is five bytes but three characters. A number, an absent member
  // and unreadable text each give 0 rather than an error.
  struct Case {
    std::string text;
    int letters;
  } cases[] = {
      {R"({"id":"a","letters":"TOPS","words":[]})", 4},
      {R"({"words":[{"word":"AB","letters":"XYZXYZ"}],"letters":"AB"})", 2},  // nested keys are not the wheel
      {"{\"letters\":\"\xC3\x89T\xC3\x89\"}", 3},                             // characters, not bytes
      {R"({"letters":7})", 0},
      {R"({"id":"none"})", 0},
      {"{not json", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Tessary::WheelLetterCount(c.text), c.letters) << c.text;
}

// However a level's file fails, the progression passes it by (and says so once), before and
// after a restart: the player is never held at a level that cannot be played.
TEST_F(CatalogueTest, ProgressionPassesByALevelThatCannotBePlayed) {
  // The path exists but names a folder, which differs from a missing file: reading it as a level
  // has to fail.
  std::filesystem::create_directories(dir.PathOf("a-directory"));
  struct Case {
    const char* name;
    Tessary::LevelFileSource file;
  } cases[] = {
      {"missing", std::nullopt},
      {"not JSON", "{nope"},
      {"refused grid", R"({"id":"L2","rowCount":60000,"colCount":60000,"words":[]})"},
      {"a directory", Tessary::LevelFileSource::Resource(dir.PathOf("a-directory"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts as a new player; removing a file that is not there yet, as in the first
    // round, is not an error.
    std::filesystem::remove(dir.PathOf("save.json"));
    auto packs = FixtureCatalogue();
    // Index 1 is level 2, the one the progression would reach after level 1.
    packs[0].categoryInfos[0].levelFiles[1] = c.file;
    {
      Platform::LogCapture log;
      GameScene game(dir, packs);
      auto& gc = game.Start();
      gc.StartLevel(0, 0, 0);
      // Completes level 1, so the next index would be 1 if that level could be played.
      game.Submit({"TOP", "OPT"});
      EXPECT_EQ(gc.NextLevelIndex(), 2) << "level 2 is passed by";
      // Works out the next level a second time, to show that the skipped level is not logged
      // again.
      gc.SetNextLevelIndices();
      EXPECT_EQ(log.Count("progression passes it by"), 1);
      game.scene.SendQuit();
    }
    // A second game over the same folder starts from what the first one saved on quitting, so the
    // skip has to be found again.
    GameScene again(dir, packs);
    auto& gc = again.Start();
    EXPECT_EQ(gc.NextLevelIndex(), 2) << "and still after a restart";
    // Starts the level the progression names, proving that the index leads to a level that can be
    // played and not just past the bad one.
    gc.StartLevel(gc.NextPackIndex(), gc.NextCategoryIndex(), gc.NextLevelIndex());
    ASSERT_NE(gc.CurrentActiveLevel(), nullptr);
    EXPECT_EQ(gc.CurrentActiveLevel()->levelData->Id(), "L3");
  }
}

// A list of the wrong type would drop a pack, a category's levels or the whole catalogue without
// a word: each is logged, naming its owner.
TEST_F(CatalogueTest, ListsOfTheWrongTypeAreLoggedNotDroppedSilently) {
  struct Case {
    const char* catalogue;
    const char* said;
  } cases[] = {
      {R"({"packs":{"packName":"Tokyo"}})", "\"packs\" of the catalogue"},
      {R"({"packs":[{"packName":"Tokyo","categories":{"displayName":"Shibuya"}}]})",
       "\"categories\" of pack \"Tokyo\" is not a list"},
      {R"({"packs":[{"packName":"Tokyo","categories":[{"displayName":"Shibuya","levels":"a.json"}]}]})",
       "\"levels\" of category \"Shibuya\" is not a list"},
  };
  for (const Case& c : cases) {
    Write("wrong/catalogue.json", c.catalogue);
    Platform::LogCapture log;
    // A list of the wrong type does not fail the whole read: the catalogue still has a value, and
    // the error appears in the log alone.
    ASSERT_TRUE(Tessary::ReadCatalogue(dir.PathOf("wrong/catalogue.json"))) << c.catalogue;
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.said)) << c.catalogue;
  }
  Write("wrong/catalogue.json", R"({"packs":[{"packName":"Tokyo"}]})");
  Platform::LogCapture quiet;
  ASSERT_TRUE(Tessary::ReadCatalogue(dir.PathOf("wrong/catalogue.json")));
  EXPECT_EQ(quiet.Count("is not a list"), 0) << "a missing list is no mistake";
}

TEST_F(CatalogueTest, MissingLevelFileKeepsItsPlaceAndIsLogged) {
  // Built by hand and not read from files, so the empty entry reaches the game directly.
  std::vector<Tessary::PackInfo> packs(1);
  packs[0].packName = "P";
  packs[0].categoryInfos.resize(1);
  packs[0].categoryInfos[0].displayName = "Cat";
  packs[0].categoryInfos[0].levelFiles = {CrossingLevel("a"), std::nullopt, CrossingLevel("c")};
  Platform::LogCapture log;
  GameScene game(dir, packs);
  auto& gc = game.Start();
  EXPECT_TRUE(log.Contains("Null level file in category: Cat"));
  // The empty entry still uses up number 2, so the level after it is numbered 3.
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
        // A value only shows that the file was found and read; asking LevelData is what parses it.
        ASSERT_TRUE(LevelData(f).IsReadable());
        ++levels;
      }
  // Guards against an empty pass: the loops above would also succeed on a catalogue with no
  // levels.
  EXPECT_GT(levels, 100u);
}

}  // namespace

namespace {
TEST(ExtraWords, ShippedBlockedListRefusesInflectedWordsAndKeepsLookalikes) {
  QuillTest::TempDataDir dir;
  QuillTest::GameScene game(dir);
  // Both lists are named before Start(), because the controller checked below has its dictionary
  // as soon as it has started.
  game.controller->ChangeSettings([](auto& s) {
    s.blockedWordsFile = std::string(QUILL_TEST_DATA) + "/../../content/blocked-words.txt";
    s.wordFile = QUILL_DICTIONARY;
  });
  auto& gc = game.Start();
  ASSERT_NE(gc.allWords, nullptr);
  for (const char* word : {"smuts", "sexed", "lusted", "nudest", "lewder", "dyked", "SMUT"}) {
    // Shows first that the word is in the dictionary, so the refusal on the next line must come
    // from the blocked list. The dictionary is looked up in lower case, while the check receives
    // the word as written, including the capitals of SMUT.
    EXPECT_TRUE(gc.allWords->count(Tessary::ToLower(word))) << word << " is a dictionary word";
    EXPECT_FALSE(gc.IsValidExtraWord(word)) << word;
  }
  // Sharing letters with a blocked word is not enough: "sexton" begins like the refused "sexed"
  // and is still accepted.
  for (const char* word : {"assess", "class", "sexton", "peer", "butter", "titter", "spices"})
    EXPECT_TRUE(gc.IsValidExtraWord(word)) << word;
}
}  // namespace
