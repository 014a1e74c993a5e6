// Verdicts on submitted words, crossings, completion figures and the popup's answer.
#include "GameFixture.h"

namespace {

using namespace QuillTest;

// Plays levels through a real GameController on a temporary data folder, then checks what the
// submitted words did to verdicts, sounds, save data, coins and points. A test opens a level with
// StartLevel, whose last argument counts from 0, so 2 opens level 3, and submits words singly or
// as a list. Tests of the completion popup then call PopupValues, which must run the frames before
// there are values to read, and Figures picks out the integers. Analytics history is shared by the
// whole process, so SetUp empties it first.
class WordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Analytics::ClearHistory();
    game = std::make_unique<GameScene>(dir);
    gc = &game->Start();
    game->screens->Show("game");
  }
  // Runs the completion sequence and answers the values the popup was opened with.
  Fernwick::PopupData PopupValues() {
    game->Frames(3.0f);
    EXPECT_TRUE(game->levelComplete->shownData.has_value()) << "the popup opens after the board clears";
    return game->levelComplete->shownData.value_or(Fernwick::PopupData{});
  }
  // Slots 0, 1 and 10 hold a level and two flags, and std::any_cast<int> throws on anything but an
  // int, so only 2 to 9 are read. In order they are the points before, points awarded, category
  // coins, coins before and after those, extra words, and coins before and after paying for them.
  static std::vector<int> Figures(const Fernwick::PopupData& v) {
    std::vector<int> out;
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9}) out.push_back(std::any_cast<int>(v[i]));
    return out;
  }
  // Declared before the scene so that it is destroyed after it: the folder outlives the game that
  // uses it.
  TempDataDir dir;
  std::unique_ptr<GameScene> game;
  Tessary::GameController* gc = nullptr;
};

TEST_F(WordTest, EachSubmissionGetsItsVerdict) {
  gc->StartLevel(0, 0, 2);  // level 3: TOP, OPT, TO
  struct Case {
    std::string word, verdict, sound;
  } cases[] = {
      {"TOP", "Found", "word-correct"},    {"TOP", "AlreadyFound", "word-already-found"},
      {"STOP", "Extra", "word-extra"},     {"STOP", "AlreadyFoundExtra", "word-already-found"},
      {"SO", "Invalid", "word-invalid"},    // two letters are never an extra word
      {"HELL", "Invalid", "word-invalid"},  // in the dictionary, but blocked
      {"PTOS", "Invalid", "word-invalid"},
  };
  // The cases share one level and their order matters: the second TOP and the second STOP are
  // repeats only because the first ones were recorded.
  for (const auto& c : cases) {
    gc->OnWordSelected(c.word);
    EXPECT_EQ(LastVerdict(), c.verdict) << c.word;
    EXPECT_EQ(game->sound->requestedSounds.back(), c.sound) << c.word;
  }
  EXPECT_EQ(std::get<int>(*LastEvent("wordSelected")->Find("failCount")), 3);
  size_t reported = Analytics::History().size();
  gc->OnWordSelected("S");
  EXPECT_EQ(Analytics::History().size(), reported) << "a single letter is not reported";
  EXPECT_EQ(gc->_failCount, 3);
  gc->OnWordSelected("POST");
  EXPECT_EQ(gc->_failCount, 0);

  auto saved = gc->GetLevelSaveData("L3");
  // Target and extra words share one list in the order found, and the repeats left no second
  // entry.
  EXPECT_EQ(saved->foundWords, (std::vector<std::string>{"TOP", "STOP", "POST"}));
  EXPECT_EQ(saved->extraWords, 2);
  EXPECT_EQ(game->extraWords->ShownCount(), 2);
}

TEST_F(WordTest, NoExtraWordsUntilTheDictionaryIsIn) {
  gc->StartLevel(0, 0, 2);
  gc->allWords.reset();
  gc->OnWordSelected("STOP");
  EXPECT_EQ(LastVerdict(), "Invalid");
}

TEST_F(WordTest, TargetWordsMatchWithoutRegardToCaseAndAreRecordedAsWritten) {
  gc->StartLevel(0, 0, 2);
  gc->OnWordSelected("top");
  EXPECT_EQ(LastVerdict(), "Found");
  auto saved = gc->GetLevelSaveData("L3");
  EXPECT_EQ(saved->foundWords.front(), "TOP");
  EXPECT_EQ(std::string(saved->characterGrid[0].begin(), saved->characterGrid[0].end()), "TOP");
}

TEST_F(WordTest, CrossingWordCompletedByOthersIsFoundAndCompletesTheLevel) {
  gc->StartLevel(0, 0, 2);
  Platform::LogCapture log;
  // TO is never submitted. After TOP alone it is still unfound, and the letters OPT adds to the
  // board complete it and with it the level.
  gc->OnWordSelected("TOP");
  EXPECT_FALSE(gc->GetLevelSaveData("L3")->HasFoundWord("TO"));
  gc->OnWordSelected("OPT");
  EXPECT_TRUE(log.Contains("[GameController] Level 3 complete"));
  EXPECT_FALSE(gc->levelActive);
  EXPECT_EQ(gc->LastCompletedLevelNumber(), 3);
  auto saved = gc->GetLevelSaveData("L3");
  EXPECT_TRUE(saved->completed);
  EXPECT_TRUE(saved->foundWords.empty()) << "a completed level starts again from an empty board";
  EXPECT_EQ(saved->characterGrid[1][0], ' ');
  EXPECT_EQ(saved->extraWords, 0);
}

TEST_F(WordTest, PointsGrowWithTheRoundedRootOfTheLevelNumber) {
  // Points are letters × 10 × the rounded square root of the level number: level 12 has root 3.46,
  // rounded to 3, so 6 letters give 180, while level 3 rounds 1.73 up to 2, so 4 letters give 80.
  struct Case {
    int letters, level, points;
  } cases[] = {{6, 1, 60}, {6, 12, 180}, {5, 100, 500}, {4, 3, 80}};
  for (const auto& c : cases) {
    auto data = std::make_shared<Tessary::LevelData>("{\"letters\":\"" + std::string(c.letters, 'A') + "\"}");
    data->GameLevelNumber = c.level;
    Tessary::ActiveLevel level;
    level.levelData = data;
    EXPECT_EQ(gc->CalculateGamePointsAwardedForLevel(level), c.points) << c.letters << " on " << c.level;
  }
}

TEST_F(WordTest, FirstCompletionPaysPointsAndExtraWordsAndFillsThePopup) {
  gc->StartLevel(0, 0, 1);  // level 2, a list level: TOP, POT, SPOT
  game->Submit({"STOP", "POST", "TOP", "POT", "SPOT"});
  auto v = PopupValues();
  ASSERT_EQ(v.size(), 11u);
  EXPECT_EQ(std::any_cast<std::shared_ptr<Tessary::ActiveLevel>>(v[0])->levelData->Id(), "L2");
  EXPECT_FALSE(std::any_cast<bool>(v[1]));
  // No category ends here, so its three figures stay 0; the two extra words take the coins from
  // 500 to 502.
  EXPECT_EQ(Figures(v), (std::vector<int>{0, 40, 0, 0, 0, 2, 500, 502}));
  EXPECT_FALSE(std::any_cast<bool>(v[10]));
  EXPECT_EQ(gc->Coins(), 502);
  EXPECT_EQ(gc->GamePoints(), 40);
  const auto& sounds = game->sound->requestedSounds;
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "level-completed"), sounds.end());
}

TEST_F(WordTest, FinishingACategoryPaysItsCoinsBeforeTheExtraWords) {
  gc->ChangeSettings([](auto& s) { s.coinsMultiplier = 2; });
  gc->SetLastCompletedLevelNumber(2);
  gc->StartLevel(0, 0, 2);  // level 3, last of category A1 (25 coins)
  game->Submit({"STOP", "TOP", "OPT"});
  auto v = PopupValues();
  // The multiplier applies to both payments: 25 × 2 takes 500 to 550, then one extra word × 2
  // gives 552. The category's own slot still shows the plain 25.
  EXPECT_EQ(Figures(v), (std::vector<int>{0, 80, 25, 500, 550, 1, 550, 552}));
  EXPECT_EQ(gc->Coins(), 552);
}

TEST_F(WordTest, CompletingAgainAwardsNothing) {
  gc->StartLevel(0, 0, 2);
  game->Submit({"TOP", "OPT"});
  PopupValues();
  game->levelComplete->Hide(false, Fernwick::PopupData{std::string("back")}, true);
  int coins = gc->Coins(), points = gc->GamePoints();
  // Without this, PopupValues could pass on the values of the first popup.
  game->levelComplete->shownData.reset();
  gc->StartLevel(0, 0, 2);
  game->Submit({"STOP", "TOP", "OPT"});
  auto v = PopupValues();
  EXPECT_TRUE(std::any_cast<bool>(v[1]));
  EXPECT_EQ(Figures(v), (std::vector<int>{points, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(gc->Coins(), coins);
  EXPECT_EQ(gc->GamePoints(), points);
}

TEST_F(WordTest, DailyPuzzleDoesNotUnlockTheCatalogue) {
  gc->StartLevel(2, 0, 5);  // game level 15, in the unnamed pack
  game->Submit({"TOP", "OPT"});
  EXPECT_EQ(gc->LastCompletedLevelNumber(), 0);
  EXPECT_TRUE(gc->IsLevelLocked(*gc->GetLevelData(0, 0, 1)));
  EXPECT_TRUE(gc->GetLevelSaveData("L15")->completed);
  EXPECT_EQ(gc->GamePoints(), 160) << "points are paid as for any level";
}

TEST_F(WordTest, PopupAnswerDecidesWhatComesNext) {
  struct Case {
    std::optional<Fernwick::PopupData> out;
    bool cancelled;
    std::string screen, level;
  } cases[] = {
      {Fernwick::PopupData{std::string("play_next")}, false, "game", "L4"},
      {Fernwick::PopupData{std::string("back")}, false, "game", "L3"},
      {std::nullopt, true, "pack", "L3"},
      {std::nullopt, false, "pack", "L3"},
  };
  // Each case sets screen, progress and popup values anew, since the one before may have left the
  // pack screen open or level 4 on the board.
  for (const auto& c : cases) {
    game->screens->Show("game");
    gc->SetLastCompletedLevelNumber(3);
    gc->StartLevel(0, 0, 2);
    game->levelComplete->shownData.reset();
    game->Submit({"TOP", "OPT"});
    PopupValues();
    game->levelComplete->Hide(c.cancelled, c.out, true);
    EXPECT_EQ(game->screens->CurrentScreenId(), c.screen);
    EXPECT_EQ(gc->CurrentActiveLevel()->levelData->Id(), c.level);
    EXPECT_FALSE(game->popups->ArePopupsActive());
  }
}

TEST_F(WordTest, ExtraWordsPopupListsExtraWordsInTheOrderFound) {
  gc->StartLevel(0, 0, 2);
  game->Submit({"STOP", "TOP", "POST"});
  EXPECT_EQ(ExtraWordsPopup::ExtraWordsOf(*gc->CurrentActiveLevel()), (std::vector<std::string>{"STOP", "POST"}));
}

}  // namespace
