// Start-up, progression, locks, starting levels and moving on.
#include "GameFixture.h"
#include "board/HelpRequests.h"

namespace {

using namespace QuillTest;
using Tessary::GameController;

// Each test builds its own GameScene on this directory, adjusts settings or packs if it needs to,
// and only then calls Start. Analytics history and the fake clock are static and outlive a scene,
// so the history is cleared before each test and the clock after it, even when an assertion has
// failed; otherwise one test's events or date would leak into the next.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Analytics::ClearHistory(); }
  void TearDown() override { Platform::Clock::ClearFakes(); }
  TempDataDir dir;
};

TEST_F(ControllerTest, NewPlayerStartsWithTheStartingBalancesAndOnlyLevelOneOpen) {
  GameScene game(dir);
  auto& gc = game.Start();
  EXPECT_EQ(gc.Coins(), 500);
  EXPECT_EQ((std::vector<int>{gc.StoredHints(), gc.StoredPicks(), gc.StoredMultiHints(), gc.StoredMultiPicks()}),
            (std::vector<int>{5, 3, 2, 1}));
  EXPECT_EQ(gc.LastCompletedLevelNumber(), 0);
  EXPECT_EQ((std::vector<int>{gc.NextPackIndex(), gc.NextCategoryIndex(), gc.NextLevelIndex()}),
            (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(gc.IsLevelLocked(*gc.GetLevelData(0, 0, 0)));
  EXPECT_TRUE(gc.IsLevelLocked(*gc.GetLevelData(0, 0, 1)));
  // Coins() is right at once, but the label follows only as frames run.
  game.Frames(0.5f);
  EXPECT_EQ(game.coinController->ShownText(), "500");
}

TEST_F(ControllerTest, CatalogueNumbersLevelsAcrossCategoriesAndPacks) {
  GameScene game(dir);
  auto& gc = game.Start();
  auto beta = gc.PackInfos()[1].categoryInfos[0].LevelDatas;
  ASSERT_EQ(beta.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    // Alpha holds 3 + 2 = 5 levels, so Beta's first is number 6 in the game while its pack and
    // category numbers start again at 1.
    EXPECT_EQ(beta[k]->GameLevelNumber, 6 + k);
    EXPECT_EQ(beta[k]->PackLevelNumber, 1 + k);
    EXPECT_EQ(beta[k]->CategoryLevelNumber, 1 + k);
  }
  // Here the pack and category numbers part: this is the second level of its category but the
  // fifth of its pack, after the three in A1.
  EXPECT_EQ(gc.GetLevelData(0, 1, 1)->PackLevelNumber, 5);
  // An index past the end gives null, so callers with unchecked positions have to test the result.
  EXPECT_EQ(gc.GetLevelData(0, 2, 0), nullptr);
  EXPECT_EQ(gc.GetLevelData(0, 0, 3), nullptr);
}

TEST_F(ControllerTest, LocksAndCompletionFollowTheLastCompletedLevel) {
  GameScene game(dir);
  auto& gc = game.Start();
  // One level beyond the last completed is open: with 4 done, level 5 can be played and level 6
  // cannot. A category or pack is locked as long as its first level is, and completed once its
  // last level is done.
  gc.SetLastCompletedLevelNumber(4);
  auto& packs = gc.PackInfos();
  EXPECT_FALSE(gc.IsLevelLocked(*gc.GetLevelData(0, 1, 1)));  // level 5
  EXPECT_TRUE(gc.IsLevelLocked(*gc.GetLevelData(1, 0, 0)));   // level 6
  EXPECT_TRUE(gc.IsCategoryLocked(packs[1].categoryInfos[0]));
  EXPECT_TRUE(gc.IsPackLocked(packs[1]));
  EXPECT_TRUE(gc.IsCategoryCompleted(packs[0].categoryInfos[0]));
  EXPECT_FALSE(gc.IsCategoryCompleted(packs[0].categoryInfos[1]));
  EXPECT_FALSE(gc.IsPackCompleted(packs[0]));
  // Level 5 is Alpha's last, so this one step both completes Alpha and opens Beta, whose first
  // level is 6.
  gc.SetLastCompletedLevelNumber(5);
  EXPECT_TRUE(gc.IsPackCompleted(packs[0]));
  EXPECT_FALSE(gc.IsPackLocked(packs[1]));
  EXPECT_FALSE(gc.IsLastLevelInGameCompleted());

  // A category without levels has no first or last one to compare, so it has to count as neither
  // locked nor completed.
  Tessary::CategoryInfo empty;
  EXPECT_FALSE(gc.IsCategoryLocked(empty));
  EXPECT_FALSE(gc.IsCategoryCompleted(empty));
}

TEST_F(ControllerTest, NextLevelIsTheFirstUncompletedAndPastTheEndWhenAllAreDone) {
  std::vector<Tessary::PackInfo> packs(1);
  packs[0].packName = "Only";
  packs[0].categoryInfos.resize(1);
  packs[0].categoryInfos[0].levelFiles = {CrossingLevel("a"), CrossingLevel("b")};
  GameScene game(dir, packs);
  auto& gc = game.Start();
  // Starting a level creates its save record. Both are started because the lines below write
  // through the returned pointers without a null check.
  gc.StartLevel(0, 0, 0);
  gc.StartLevel(0, 0, 1);
  gc.GetLevelSaveData("a")->completed = true;
  gc.SetNextLevelIndices();
  EXPECT_EQ(gc.NextLevelIndex(), 1);
  EXPECT_FALSE(gc.LastLevelCompleted());
  gc.GetLevelSaveData("b")->completed = true;
  gc.SetNextLevelIndices();
  EXPECT_TRUE(gc.LastLevelCompleted());
  // With two levels, 2 is one past the end, not a playable position, so LastLevelCompleted has to
  // be asked before this index is used.
  EXPECT_EQ(gc.NextLevelIndex(), 2);
}

TEST_F(ControllerTest, StartingLevelOneAlwaysClearsItsBoard) {
  GameScene game(dir);
  auto& gc = game.Start();
  {
    Platform::LogCapture log;
    // The first start has no record to clear and logs that, yet it still leaves a fresh one
    // behind, as the found word below is stored in it.
    gc.StartLevel(0, 0, 0);
    EXPECT_TRUE(log.Contains("Error!")) << "level 1 had no record yet";
  }
  gc.OnWordSelected("TOP");
  ASSERT_EQ(gc.GetLevelSaveData("L1")->foundWords.size(), 1u);
  gc.StartLevel(0, 0, 0);
  EXPECT_TRUE(gc.GetLevelSaveData("L1")->foundWords.empty());
  // TOP begins in this cell, so a blank here shows that the letters on the board are cleared along
  // with the list of found words.
  EXPECT_EQ(gc.GetLevelSaveData("L1")->characterGrid[0][0], ' ');
}

TEST_F(ControllerTest, StartLevelIgnoresPositionsOutsideTheCatalogue) {
  GameScene game(dir);
  auto& gc = game.Start();
  // One index is out of range in each call, so pack, category and level are each shown to be
  // checked. A refused start leaves no current level behind.
  gc.StartLevel(9, 0, 0);
  gc.StartLevel(0, 9, 0);
  gc.StartLevel(0, 0, 9);
  EXPECT_EQ(gc.CurrentActiveLevel(), nullptr);
  EXPECT_FALSE(gc.levelActive);
}

TEST_F(ControllerTest, StartingALevelRecordsItAndReportsIt) {
  GameScene game(dir);
  auto& gc = game.Start();
  gc.StartLevel(0, 0, 2);
  ASSERT_NE(gc.CurrentActiveLevel(), nullptr);
  EXPECT_EQ(gc.CurrentActiveLevel()->levelData->Id(), "L3");
  EXPECT_TRUE(gc.levelActive);
  EXPECT_NE(gc.GetLevelSaveData("L3"), nullptr);
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("first_played"), 1);
  auto* e = LastEvent("startLevel");
  ASSERT_NE(e, nullptr);
  // std::get throws when the parameter holds another type, so this also fixes "lvl" as an int. Its
  // value is the level number, 3, and not the index 2 that was passed in.
  EXPECT_EQ(std::get<int>(*e->Find("lvl")), 3);
  EXPECT_EQ(game.sound->requestedSounds.back(), "level-started");
}

TEST_F(ControllerTest, ButtonRequirementsShowButtonsFromTheirLevel) {
  GameScene game(dir);
  auto* button = game.scene.CreateObject("hint");
  // The requirement is inclusive: the button asks for level 5, stays hidden on 4 and appears on 5.
  game.controller->buttonRequirements.push_back({button, 5});
  auto& gc = game.Start();
  gc.StartLevel(0, 1, 0);  // level 4
  EXPECT_FALSE(button->activeSelf());
  gc.StartLevel(0, 1, 1);  // level 5
  EXPECT_TRUE(button->activeSelf());
}

TEST_F(ControllerTest, NextLevelCrossesCategoriesAndPacksAndEndsAtTheCatalogue) {
  GameScene game(dir);
  auto& gc = game.Start();
  Tessary::PackInfo* pack;
  Tessary::CategoryInfo* category;
  int index = -1;
  struct Case {
    int p, c, l;  // level played
    bool more;
    int nextP, nextC, nextL;
  };
  auto& packs = gc.PackInfos();
  // The cases step within a category, from A1 into A2, from Alpha into Beta, and from Beta into
  // the unnamed daily pack. Only the daily pack's fortieth level has nothing after it.
  for (Case k : {Case{0, 0, 0, true, 0, 0, 1}, Case{0, 0, 2, true, 0, 1, 0}, Case{0, 1, 1, true, 1, 0, 0},
                 Case{1, 0, 3, true, 2, 0, 0}, Case{2, 0, 39, false, 2, 0, 0}}) {
    gc.StartLevel(k.p, k.c, k.l);
    ASSERT_EQ(gc.GetNextLevel(*gc.CurrentActiveLevel(), pack, category, index), k.more);
    // The outputs are read only when a next level was found; `pack` and `category` start
    // uninitialised, so nothing may rely on them after a false result. They are compared by
    // address because they must point into the controller's own catalogue, not at copies.
    if (k.more) {
      EXPECT_EQ(pack, &packs[k.nextP]);
      EXPECT_EQ(category, &packs[k.nextP].categoryInfos[k.nextC]);
      EXPECT_EQ(index, k.nextL);
    }
  }
}

TEST_F(ControllerTest, LastLevelIsTheOneBeforeTheUnnamedPack) {
  GameScene game(dir);
  auto& gc = game.Start();
  gc.StartLevel(1, 0, 3);
  // This level counts as the last although GetNextLevel would go on from it into the daily pack,
  // so the two methods do not answer the same question.
  EXPECT_TRUE(gc.IsLastLevel(*gc.CurrentActiveLevel()->levelData));
  gc.StartLevel(1, 0, 2);
  EXPECT_FALSE(gc.IsLastLevel(*gc.CurrentActiveLevel()->levelData));
  EXPECT_TRUE(gc.IsLastLevel(*gc.GetLevelData(2, 0, 39)));
}

TEST_F(ControllerTest, PlayNextLevelAtTheEndGoesHome) {
  GameScene game(dir);
  auto& gc = game.Start();
  game.screens->Show("game");
  gc.StartLevel(2, 0, 39);
  gc.PlayNextLevel(*gc.CurrentActiveLevel());
  EXPECT_EQ(game.screens->CurrentScreenId(), "main");
  // With no next level, the finished one stays current. Its number is 5 + 4 + 40 = 49, the end of
  // the catalogue.
  EXPECT_EQ(gc.CurrentActiveLevel()->levelData->Id(), "L49");
}

TEST_F(ControllerTest, DailyPuzzleOnFebruaryFirstStartsIndex32OfTheLastPack) {
  // Pinning the offset to zero keeps the local date equal to the UTC one, so the chosen level does
  // not depend on the machine's time zone.
  Platform::Clock::SetFakeUtcOffset(0);
  Platform::Clock::SetFakeNow(1738411200000);  // 2025-02-01 12:00 UTC
  GameScene game(dir);
  auto& gc = game.Start();
  gc.StartDailyPuzzle();
  ASSERT_NE(gc.CurrentActiveLevel(), nullptr);
  // February 1st is day 31 + 1 = 32 of the year, and that day number is used directly as a
  // zero-based index, so index 0 is never a day's puzzle.
  EXPECT_EQ(gc.CurrentActiveLevel()->levelData->LevelIndex, 32);
  EXPECT_EQ(gc.CurrentActiveLevel()->packInfo, &gc.PackInfos().back());
  EXPECT_EQ(game.screens->CurrentScreenId(), "game");
}

TEST_F(ControllerTest, DailyPuzzleBeyondTheCategoryStillShowsTheGameScreen) {
  Platform::Clock::SetFakeUtcOffset(0);
  Platform::Clock::SetFakeNow(1767139200000);  // 2025-12-31: day 365
  GameScene game(dir);
  auto& gc = game.Start();
  gc.StartDailyPuzzle();
  // Index 365 lies far beyond the 40 levels, so StartLevel refuses it and no level becomes
  // current, but the screen change does not depend on that.
  EXPECT_EQ(gc.CurrentActiveLevel(), nullptr);
  EXPECT_EQ(game.screens->CurrentScreenId(), "game");
}

TEST_F(ControllerTest, RewindMarksEarlierLevelsCompletedAndClearsTheRest) {
  GameScene game(dir);
  auto& gc = game.Start();
  for (int k = 0; k < 3; ++k) gc.StartLevel(0, 0, k);
  gc.SetNextLevelIndices(100);  // level 4 has no record: the walk stops there
  // Checked between the two calls so that the later false for L2 is known to come from the second
  // call and not from a mark that was never made.
  EXPECT_TRUE(gc.GetLevelSaveData("L2")->completed);
  // The argument is a game level number: levels below it are marked completed, and those from it
  // onwards are cleared. With 2, only L1 keeps its mark.
  gc.SetNextLevelIndices(2);
  EXPECT_TRUE(gc.GetLevelSaveData("L1")->completed);
  EXPECT_FALSE(gc.GetLevelSaveData("L2")->completed);
  EXPECT_FALSE(gc.GetLevelSaveData("L3")->completed);
}

TEST_F(ControllerTest, CoinsFromPlayUseTheMultiplierAndStoreCoinsDoNot) {
  GameScene game(dir);
  game.controller->ChangeSettings([](auto& s) { s.coinsMultiplier = 2; });
  auto& gc = game.Start();
  // 500 + 3 × 2 = 506, while the 50 store coins below are added as they are, giving 556.
  gc.GiveCoins(3, true);
  EXPECT_EQ(gc.Coins(), 506);
  gc.GiveCoinsIAP(50);
  EXPECT_EQ(gc.Coins(), 556);
  game.Frames(0.5f);
  EXPECT_EQ(game.coinController->ShownText(), "556");
}

TEST_F(ControllerTest, InHelpModeTheCoinAndExtraWordButtonsExplainThemselves) {
  GameScene game(dir);
  auto& gc = game.Start();
  gc.helpMode = true;
  gc.GetCoins();
  // Read before the next call, because LastTooltip gives only the latest request.
  EXPECT_EQ(Tessary::HelpRequests::LastTooltip(), "get-coins");
  gc.OpenExtraWords();
  EXPECT_EQ(Tessary::HelpRequests::LastTooltip(), "extra-words");
}

}  // namespace

namespace {

// Each case breaks one setting: its default is kept and an ordinary change beside it is taken.
TEST(ControllerSettings, AValueOutOfRangeKeepsItsDefaultAndTheOthersAreTaken) {
  using Settings = Tessary::GameControllerSettings;
  // Plain function pointers are enough because the lambdas capture nothing; a case that captured a
  // local variable would not convert.
  struct Case {
    const char* name;
    void (*breakIt)(Settings&);
    int (*read)(const Settings&);
  };
  const Case cases[] = {
      {"hintsToStart", [](Settings& s) { s.hintsToStart = -3; }, [](const Settings& s) { return s.hintsToStart; }},
      {"coinsMultiplier", [](Settings& s) { s.coinsMultiplier = 0; },
       [](const Settings& s) { return s.coinsMultiplier; }},
      {"coinCostPerHint", [](Settings& s) { s.coinCostPerHint = -10; },
       [](const Settings& s) { return s.coinCostPerHint; }},
      {"coinCostPerTargetMultiHint", [](Settings& s) { s.coinCostPerTargetMultiHint = -1; },
       [](const Settings& s) { return s.coinCostPerTargetMultiHint; }},
      {"numToShowForMultiHint", [](Settings& s) { s.numToShowForMultiHint = 0; },
       [](const Settings& s) { return s.numToShowForMultiHint; }},
  };
  const Settings defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings wanted;
    // The harmless change that travels with each broken one. It must survive, which shows that a
    // bad field is replaced alone and the rest of the settings are not thrown away.
    wanted.coinsToStart = 700;
    c.breakIt(wanted);
    Settings taken = Tessary::ValidatedSettings(wanted);
    EXPECT_EQ(c.read(taken), c.read(defaults));
    EXPECT_EQ(taken.coinsToStart, 700);
  }
  Settings unnamed;
  // An empty save file name counts as out of range too and gives way to the default name.
  unnamed.saveFileName.clear();
  EXPECT_EQ(Tessary::ValidatedSettings(unnamed).saveFileName, defaults.saveFileName);
}

}  // namespace
