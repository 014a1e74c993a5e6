// The progress section: its exact shape, a round trip across a restart, the older progress
// file, and saved records that no longer fit their level.
#include "GameFixture.h"
#include "shell/SaveFileWriter.h"

namespace {

using namespace QuillTest;

// Plays short games over a temporary folder and checks the progress they leave in save.json, or
// what a game makes of a save file written by hand. Progress goes from the controller's records
// and balances into the "progress" section when the scene is paused, loses focus or quits, and a
// second GameScene over the same folder reads it back as a restart would. Tests that restart
// therefore save and close the first game before they start the next. The section can also be
// written and read as text without the file, and the last test compares that route with the full
// JSON tree.
class SaveSectionTest : public ::testing::Test {
 protected:
  TempDataDir dir;
};

TEST_F(SaveSectionTest, BackgroundingWritesTheSectionInItsExactShape) {
  GameScene game(dir);
  auto& gc = game.Start();
  gc.StartLevel(0, 0, 0);
  gc.OnWordSelected("TOP");
  // Pausing is what writes the file, so the read below has to come after it.
  game.scene.SendPause(true);
  auto section = Platform::JsonValue::Parse(dir.ReadRaw("save.json")).value()["progress"];
  // Compares the members in order as well as their values. Cells are character codes: 84, 79, 80
  // spell TOP in the first row and 32 is a space, an open cell. Hint lists follow the canonical
  // word order, with one flag per letter, so TO has two and the others three.
  EXPECT_EQ(section.Dump(),
            R"({"levels":[{"id":"L1","data":{"found_words":["TOP"],"hint_indices":[)"
            R"({"key":"TO","value":[false,false]},{"key":"OPT","value":[false,false,false]},)"
            R"({"key":"TOP","value":[false,false,false]}],"character_grid":[[84,79,80],[32,32,32]],)"
            R"("completed":false,"extra_words":0}}],"coins":500,"storedHints":5,"storedPicks":3,)"
            R"("storedMultiHints":2,"storedMultiPicks":1,"game_points":0,"last_completed_level_number":0})");
}

TEST_F(SaveSectionTest, ListLevelsSaveNoGridAndCompletedLevelsSaveAnEmptyBoard) {
  GameScene game(dir);
  auto& gc = game.Start();
  // Index 1 is L2, a list level. It has no board to save, but it still keeps a hint list for each
  // of its three words.
  gc.StartLevel(0, 0, 1);
  auto list = gc.GetLevelSaveData("L2")->Save();
  EXPECT_EQ(list["character_grid"].Dump(), "[]");
  EXPECT_EQ(list["hint_indices"].Size(), 3u);
  gc.StartLevel(0, 0, 2);
  // Finishing the level clears its record: found words are emptied and every cell goes back to 32,
  // and "completed" alone tells it from a level just started.
  game.Submit({"STOP", "TOP", "OPT"});
  auto done = gc.GetLevelSaveData("L3")->Save();
  EXPECT_EQ(done.Dump(), R"({"found_words":[],"hint_indices":[{"key":"TO","value":[false,false]},)"
                         R"({"key":"OPT","value":[false,false,false]},{"key":"TOP","value":[false,false,false]}],)"
                         R"("character_grid":[[32,32,32],[32,32,32]],"completed":true,"extra_words":0})");
}

TEST_F(SaveSectionTest, ProgressSurvivesARestartInOrder) {
  std::string first;
  {
    GameScene game(dir);
    auto& gc = game.Start();
    // Records are kept in the order the levels were first started, here L3, L1, L2, and not in
    // level order. L2 is started last, so the word selected next goes to it.
    for (int k : {2, 0, 1}) gc.StartLevel(0, 0, k);
    gc.OnWordSelected("TOP");
    // Added to a new player's 500, giving the 507 expected after the restart.
    gc.GiveCoins(7, false);
    gc.SetGamePoints(123);
    gc.SetLastCompletedLevelNumber(2);
    // Changes the live record in place. Entry 1 is OPT in canonical order, and flag 2 is its third
    // letter.
    gc.GetLevelSaveData("L3")->hintIndicesUsed[1].second[2] = true;
    game.scene.SendQuit();
    first = dir.ReadRaw("save.json");
  }
  GameScene again(dir);
  auto& gc = again.Start();
  EXPECT_EQ(gc.Coins(), 507);
  EXPECT_EQ(gc.GamePoints(), 123);
  EXPECT_EQ(gc.LastCompletedLevelNumber(), 2);
  ASSERT_EQ(gc.levelSaveDatas.Size(), 3u);
  EXPECT_EQ(gc.levelSaveDatas.IdAt(0), "L3");
  EXPECT_EQ(gc.levelSaveDatas.IdAt(2), "L2");
  EXPECT_TRUE(gc.GetLevelSaveData("L3")->hintIndicesUsed[1].second[2]);
  // Saving straight after loading must give the same text as the first file, which would show up
  // any member lost, added or moved.
  EXPECT_EQ(again.saveManager->Save(), first) << "nothing is lost or reordered on the way";
  // The section can be written directly as text or by way of a JSON tree. The two must agree to
  // the byte, so a member added to one has to be added to the other.
  EXPECT_EQ(gc.SaveText().value(), Fernwick::ConvertToJsonString(gc.Save()).value())
      << "the section's text is exactly what its tree writes";
}

TEST_F(SaveSectionTest, OlderProgressFileIsReadOnceAndGoesAfterTheNextSave) {
  dir.WriteRaw("progress.json", R"({"coins":42,"storedHints":1,"levels":[{"id":"L1","data":{"completed":true}}]})");
  {
    GameScene game(dir);
    auto& gc = game.Start();
    EXPECT_EQ(gc.Coins(), 42);
    EXPECT_TRUE(gc.GetLevelSaveData("L1")->completed);
    EXPECT_TRUE(Platform::AppStorage::Exists("progress.json")) << "kept until its content is in the save file";
    // Losing focus saves. The older file is removed once its content is in save.json, which the
    // two checks below confirm: the old file is gone and the 42 coins are in the new one.
    game.scene.SendFocus(false);
    EXPECT_FALSE(Platform::AppStorage::Exists("progress.json"));
    EXPECT_NE(dir.ReadRaw("save.json").find("\"coins\":42"), std::string::npos);
  }
  GameScene again(dir);
  // The older file no longer exists, so these coins can only come from save.json.
  EXPECT_EQ(again.Start().Coins(), 42);
}

// The section is read on a worker while the catalogue's files load; what the controller ends up
// with is the same as reading it at creation, and only for the save id it was read for.
TEST_F(SaveSectionTest, SectionReadWithTheCatalogueIsTheSavedProgress) {
  {
    GameScene game(dir);
    auto& gc = game.Start();
    gc.StartLevel(0, 0, 0);
    game.Submit({"TOP", "OPT"});
    // Leaves 500 + 9 = 509 coins in the file, a balance a new player could not have.
    gc.GiveCoins(9, false);
    gc.SetLastCompletedLevelNumber(1);
    game.scene.SendQuit();
  }
  // The files on disk carry the ids used in the game above, so the saved records match the levels
  // of this catalogue.
  dir.WriteRaw("L1.json", CrossingLevel("L1"));
  dir.WriteRaw("L2.json", CrossingLevel("L2"));
  dir.WriteRaw(
      "catalogue.json",
      R"({"packs":[{"packName":"Alpha","categories":[{"displayName":"A1","levels":["L1.json","L2.json"]}]}]})");
  for (bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "save id changed after the catalogue" : "same save id");
    // Starts without packs, so the levels come from LoadCatalogue, which must be called before
    // Start().
    GameScene again(dir, {});
    ASSERT_TRUE(again.controller->LoadCatalogue(dir.PathOf("catalogue.json")));
    // Changed between reading the catalogue and starting. The section read under the old id must
    // then be dropped, or another save's progress would appear under the new one.
    if (renamed) again.controller->ChangeSettings([](auto& s) { s.saveFileName = "other"; });
    auto& gc = again.Start();
    if (renamed) {
      EXPECT_EQ(gc.Coins(), 500) << "no section under the new id: a new player";
      EXPECT_EQ(gc.levelSaveDatas.Size(), 0u);
      continue;
    }
    EXPECT_EQ(gc.Coins(), 509);
    EXPECT_EQ(gc.LastCompletedLevelNumber(), 1);
    ASSERT_NE(gc.GetLevelSaveData("L1"), nullptr);
    EXPECT_TRUE(gc.GetLevelSaveData("L1")->completed);
    EXPECT_EQ(gc.NextLevelIndex(), 1) << "the next level comes from the section read alongside";
  }
}

// A balance at the top of its range (a huge number in the file reads as the largest int) takes
// further awards without wrapping negative, and is saved as that largest value.
TEST_F(SaveSectionTest, BalancesChargesAndPointsHoldAtTheirLargestValue) {
  dir.WriteRaw("save.json",
               R"({"progress":{"coins":1e300,"storedHints":2147483647,"storedPicks":2147483647,)"
               R"("storedMultiHints":2147483647,"storedMultiPicks":2147483647,"game_points":2147483647}})");
  GameScene game(dir);
  auto& gc = game.Start();
  gc.GiveCoins(10, false);
  // Adding the largest int to a balance already at its limit is the worst case; a plain int sum
  // would overflow.
  gc.GiveCoins(2147483647, true);
  gc.GiveCoinsIAP(2147483647);
  gc.GiveHints(1);
  gc.GivePicks(1);
  gc.GiveMultiHints(1);
  gc.GiveMultiPicks(1);
  gc.StartLevel(0, 0, 0);
  game.Submit({"TOP", "OPT"});  // first completion: points and the extra-word coins
  constexpr int kMax = 2147483647;
  // Each of the six balances stands at exactly the largest int after being given more.
  EXPECT_EQ((std::vector<int>{gc.Coins(), gc.StoredHints(), gc.StoredPicks(), gc.StoredMultiHints(),
                              gc.StoredMultiPicks(), gc.GamePoints()}),
            std::vector<int>(6, kMax));
  game.scene.SendQuit();
  auto saved = Platform::JsonValue::Parse(dir.ReadRaw("save.json")).value()["progress"];
  // Read as 64 bits, so that a saved number beyond the int range would show as itself and not be
  // narrowed to fit.
  for (const char* key : {"coins", "storedHints", "storedPicks", "storedMultiHints", "storedMultiPicks", "game_points"})
    EXPECT_EQ(saved[key].AsInt64(), kMax) << key;
}

TEST_F(SaveSectionTest, NewPlayerWhenThereIsNoSection) {
  // The file exists and is valid but has no "progress", which counts as a new player and not as an
  // error.
  dir.WriteRaw("save.json", R"({"sound_manager":{"is_music_on":true}})");
  GameScene game(dir);
  EXPECT_EQ(game.Start().Coins(), 500);
}

// A progress section of the wrong shape or with members of the wrong types would read as zero
// coins and no levels: it is logged and counts as absent (a new player), the file is copied aside
// before the next save replaces it, and the other sections are still used.
TEST_F(SaveSectionTest, ProgressOfTheWrongTypesStartsANewPlayerAndTheFileIsKeptAside) {
  // The first four are not objects at all. The last three are objects with one member of the wrong
  // type, which spoils the whole section: 900 coins beside a bad list still give the default 500.
  const char* sections[] = {"[1,2]",
                            "7",
                            "\"coins\"",
                            "null",
                            R"({"coins":"lots","levels":[]})",
                            R"({"coins":900,"levels":"none"})",
                            R"({"coins":900,"game_points":[5]})"};
  for (const char* section : sections) {
    SCOPED_TRACE(section);
    // Empties the folder between cases, so that a copy kept aside by an earlier case cannot be
    // taken for this one's.
    for (const auto& name : dir.Files()) std::filesystem::remove(dir.PathOf(name));
    const std::string text = std::string(R"({"sound_manager":{"is_music_on":false},"progress":)") + section + "}";
    dir.WriteRaw("save.json", text);
    Platform::LogCapture log;
    GameScene game(dir);
    auto& gc = game.Start();
    EXPECT_EQ(gc.Coins(), 500);
    EXPECT_EQ(gc.StoredHints(), 5);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "section \"progress\""));
    // The file turns music off, so this shows that the sound section was really read and not
    // replaced by its defaults.
    EXPECT_FALSE(game.sound->IsMusicOn()) << "the sound section is still the player's";
    std::string aside;
    for (const auto& name : dir.Files())
      if (name.rfind("save.json.unreadable-", 0) == 0) aside = name;
    ASSERT_FALSE(aside.empty()) << "the file is kept aside";
    EXPECT_EQ(dir.ReadRaw(aside), text) << "the player's file is kept as it was";
  }
}

// One broken section costs only its owner's settings: the progress beside it is still the
// player's, and the file is copied aside before the next save writes the sound defaults.
TEST_F(SaveSectionTest, ABrokenSoundSectionLeavesTheProgressInPlace) {
  // The value "fals" makes this section invalid JSON, and with it the file as a whole, so the
  // progress has to be recovered without a parse of the full text.
  const std::string text = R"({"sound_manager":{"is_music_on":fals},"progress":{"levels":[{"id":"L1","data":)"
                           R"({"completed":true}}],"coins":777,"last_completed_level_number":1}})";
  dir.WriteRaw("save.json", text);
  {
    GameScene game(dir);
    auto& gc = game.Start();
    EXPECT_EQ(gc.Coins(), 777);
    EXPECT_EQ(gc.LastCompletedLevelNumber(), 1);
    EXPECT_EQ(gc.NextLevelIndex(), 1) << "level 1 is done: play goes on at level 2";
    EXPECT_TRUE(game.sound->IsMusicOn()) << "the broken section's owner starts from its defaults";
    // Quitting writes a new save.json, so the original text can be found afterwards only in the
    // copy kept aside.
    game.scene.SendQuit();
  }
  std::string aside;
  for (const auto& name : dir.Files())
    if (name.rfind("save.json.unreadable-", 0) == 0) aside = name;
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(dir.ReadRaw(aside), text);
  auto saved = Platform::JsonValue::Parse(dir.ReadRaw("save.json"));
  ASSERT_TRUE(saved);
  // The new file joins the recovered progress with the sound defaults, so it is valid JSON again.
  EXPECT_EQ((*saved)["progress"]["coins"].AsInt(), 777);
  EXPECT_TRUE((*saved)["sound_manager"]["is_music_on"].AsBool());
}

TEST_F(SaveSectionTest, RecordThatNoLongerFitsItsLevelStartsAfreshAndKeepsItsCompletion) {
  // L3 has two rows of three cells. The records break that in three ways: a 1x1 grid, two rows
  // that are numbers and not lists, and a single hint flag for the two letters of TO.
  struct Case {
    std::string name, record;
  } cases[] = {
      {"grid too small", R"({"character_grid":[[84]],"completed":true,"hint_indices":[)"
                         R"({"key":"TO","value":[false,false]},{"key":"OPT","value":[false,false,false]},)"
                         R"({"key":"TOP","value":[false,false,false]}]})"},
      {"row not a list", R"({"character_grid":[7,7],"completed":true})"},
      {"hint list short", R"({"character_grid":[[32,32,32],[32,32,32]],"completed":true,"hint_indices":[)"
                          R"({"key":"TO","value":[false]},{"key":"OPT","value":[false,false,false]},)"
                          R"({"key":"TOP","value":[false,false,false]}]})"},
  };
  for (const auto& c : cases) {
    // A separate folder for each case, so that no save from the case before is read.
    TempDataDir local;
    local.WriteRaw("save.json", R"({"progress":{"levels":[{"id":"L3","data":)" + c.record + "}]}}");
    GameScene game(local);
    auto& gc = game.Start();
    // Captured only after Start(), so the message must come from starting the level, which is when
    // its record is compared with it.
    Platform::LogCapture log;
    gc.StartLevel(0, 0, 2);
    EXPECT_TRUE(log.Contains("does not fit the level")) << c.name;
    auto saved = gc.GetLevelSaveData("L3");
    // The record now has the level's shape, so the indexed access below stays within the grid.
    // "completed" was carried over from the record that was replaced.
    EXPECT_TRUE(saved->FitsLevel(*gc.CurrentActiveLevel()->levelData)) << c.name;
    EXPECT_TRUE(saved->completed) << c.name;
    gc.OnWordSelected("TOP");
    // TOP lies along row 0 from column 0, so its third letter lands in column 2.
    EXPECT_EQ(saved->characterGrid[0][2], 'P') << c.name;
  }
}

TEST_F(SaveSectionTest, LevelWhoseWordsLeaveTheGridIsPlayedWithoutTouchingOutsideCells) {
  std::vector<Tessary::PackInfo> packs(1);
  packs[0].packName = "P";
  packs[0].categoryInfos.resize(1);
  // The grid has one row of two cells. The last letter of TOP falls in column 2, just outside, and
  // SO starts at column 5, so neither of its letters has a cell.
  packs[0].categoryInfos[0].levelFiles = {GridLevel("wide", "TOPS", 1, 2, {{"TOP", false, 0, 0}, {"SO", true, 0, 5}})};
  Platform::LogCapture log;
  GameScene game(dir, packs);
  auto& gc = game.Start();
  gc.StartLevel(0, 0, 0);
  gc.OnWordSelected("TOP");
  gc.OnWordSelected("SO");
  EXPECT_TRUE(log.Contains("leaves its 1x2 grid"));
  EXPECT_TRUE(log.Contains("Level 1 complete")) << "found words still complete the level";
}

TEST_F(SaveSectionTest, BackupSnapshotNamesTheNextLevelNumber) {
  GameScene game(dir);
  auto& gc = game.Start();
  gc.StartLevel(0, 0, 0);
  // Set directly and not by playing, so the next level has to be worked out again by the call
  // below before the snapshot is taken.
  gc.GetLevelSaveData("L1")->completed = true;
  gc.SetNextLevelIndices();
  // The snapshot holds the balances and no level records. With level 1 done the next level has
  // index 1, and the snapshot gives it as number 2.
  EXPECT_EQ(gc.BackupSave().Dump(),
            R"({"coins":500,"storedHints":5,"storedPicks":3,"storedMultiHints":2,"storedMultiPicks":1,)"
            R"("game_points":0,"nextLevelIndex":2})");
}

// The section read straight from its text: records of the writer's own form stay text until their
// level is asked for and go back out unchanged; any other form takes the full reader and loads
// the same progress.
TEST_F(SaveSectionTest, SectionTextIsReadLazilyAndEveryOtherFormStillLoads) {
  std::string written;
  {
    GameScene game(dir);
    auto& gc = game.Start();
    // Creates the records of L3 and then L1, so the word selected next belongs to L1.
    for (int k : {2, 0}) gc.StartLevel(0, 0, k);
    gc.OnWordSelected("TOP");
    gc.GetLevelSaveData("L3")->completed = true;
    gc.SetGamePoints(77);
    written = gc.SaveText().value();
  }
  GameScene again(dir);
  auto& gc = again.Start();
  ASSERT_TRUE(gc.ParseSaveText(written));
  EXPECT_EQ(gc.GamePoints(), 77);
  // This must come before a record is asked for, since asking for one opens it and it is then no
  // longer written from its original text.
  EXPECT_EQ(gc.SaveText().value(), written) << "untouched records are written back as they were read";
  gc.SetNextLevelIndices();
  // L1 comes first and is not complete, so the next level stays at index 0.
  EXPECT_EQ(gc.NextLevelIndex(), 0) << "L3's completion alone does not move the next level";
  EXPECT_EQ(gc.GetLevelSaveData("L1")->foundWords, std::vector<std::string>{"TOP"});
  // Changes the record after it was opened. Had its old text been kept, this word would be missing
  // from the output and the comparison below would fail.
  gc.GetLevelSaveData("L1")->foundWords.push_back("OPT");
  EXPECT_EQ(gc.SaveText().value(), Fernwick::ConvertToJsonString(gc.Save()).value())
      << "a record that was opened is written from what it holds now";

  // Makes another form of the saved text by replacing the first match. The check names a pattern
  // that is not found, before replace() throws on the invalid position.
  auto variant = [&](std::string from, std::string to) {
    std::string text = written;
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string name, text;
  } cases[] = {
      {"spaces", variant("\"levels\":[", "\"levels\" : [ ")},
      {"escaped word", variant("[\"TOP\"]", "[\"T\\u004fP\"]")},
      {"a member missing", variant(",\"game_points\":77", "")},
      {"cell beyond a byte", variant("[84,79,80]", "[340,79,80]")},
  };
  for (const auto& c : cases) {
    // A new game for each variant, because reading a section changes the controller's state.
    GameScene other(dir);
    auto& reader = other.Start();
    ASSERT_TRUE(reader.ParseSaveText(c.text)) << c.name;
    EXPECT_TRUE(reader.GetLevelSaveData("L3")->completed) << c.name;
    EXPECT_EQ(reader.GetLevelSaveData("L1")->foundWords.size(), 1u) << c.name;
    EXPECT_EQ(reader.GetLevelSaveData("L1")->foundWords[0], "TOP") << c.name;
    // Whatever form was read, both ways of writing must still agree.
    EXPECT_EQ(reader.SaveText().value(), Fernwick::ConvertToJsonString(reader.Save()).value()) << c.name;
  }
  // Half of the text ends inside an open object. Unlike the variants above, it is no complete
  // JSON, so the read reports failure.
  GameScene broken(dir);
  EXPECT_FALSE(broken.Start().ParseSaveText(written.substr(0, written.size() / 2)));
}

}  // namespace
