// What the game tells a player who is finding their way: the line over the dimmed screen while
// a pick waits for its tile, why a locked row does nothing, lists that open where the player
// is, scripted taps on rows scrolled out of sight, and the question before Escape quits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "game/GameController.h"
#include "platform/ScrollView.h"
#include "shell/PackItemUI.h"

namespace QuillTest {

namespace {

// Whether `name` is on screen inside its list, not scrolled away.
bool ShownInList(GameRun& run, const std::string& name) {
  Platform::GameObject* item = run.app->FindActive(name);
  auto* list = item ? Platform::ScrollView::Enclosing(item) : nullptr;
  return list && list->Shows(*item);
}

// The pack card with this name in the destinations list.
Platform::GameObject* PackCard(GameRun& run, const std::string& packName) {
  for (auto* card : run.app->scene().FindComponents<Tessary::PackItemUI>(false))
    if (card->displayNameText && card->displayNameText->text() == packName) return card->gameObject();
  return nullptr;
}

bool PackCardShown(GameRun& run, const std::string& packName) {
  Platform::GameObject* card = PackCard(run, packName);
  auto* list = card ? Platform::ScrollView::Enclosing(card) : nullptr;
  return list && list->Shows(*card);
}

void ToPackScreen(GameRun& run) {
  run.Do("tap PlayButton");
  run.Do("wait 1");
  run.Do("tap BackButton");
  run.Do("wait 1");
  ASSERT_EQ(run.State()["screen"].AsString(), "pack");
}

}  // namespace

TEST(Guidance, PickAndMultiPickSayWhatToTapWhileTheyWait) {
  const std::string dataDir = FreshDataDir("guidance-pick");
  GameRun run(dataDir, NoAds);
  run.Do("tap PlayButton");
  run.Do("wait 1");
  run.Do("tap TutorialCloseButton");
  run.Do("wait 0.5");
  const std::string pick = "Tap a tile to reveal it", multiPick = "Tap a tile to reveal it and its neighbors";
  EXPECT_EQ(VisibleLabel(run.app->scene(), pick), nullptr);
  run.Do("tap PickButton");
  EXPECT_NE(VisibleLabel(run.app->scene(), pick), nullptr);
  run.Do("tap PickButton");
  EXPECT_EQ(VisibleLabel(run.app->scene(), pick), nullptr);
  run.Do("tap MultiPickButton");
  EXPECT_NE(VisibleLabel(run.app->scene(), multiPick), nullptr);
  // Choosing the tile ends the wait and the line with it.
  run.Do("tap Cell_0_0");
  run.Do("wait 0.5");
  EXPECT_EQ(VisibleLabel(run.app->scene(), multiPick), nullptr);
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

TEST(Guidance, LockedRowsSayWhichLevelToFinishFirst) {
  const std::string dataDir = VeteranDataDir("guidance-locked", 852);
  GameRun run(dataDir, NoAds);
  ToPackScreen(run);
  const std::string why = "Finish level 853 first";
  run.Do("tap Category_9_1");
  run.Do("wait 0.3");
  EXPECT_NE(VisibleLabel(run.app->scene(), why), nullptr);
  EXPECT_EQ(run.State()["screen"].AsString(), "pack");
  run.Do("wait 3");
  EXPECT_EQ(VisibleLabel(run.app->scene(), why), nullptr) << "the line passes by itself";

  run.Do("tap Category_9_0");
  run.Do("wait 1");
  run.Do("tap Level_900");  // far down the list: scrolled to first
  run.Do("wait 0.3");
  EXPECT_NE(VisibleLabel(run.app->scene(), why), nullptr);
  EXPECT_EQ(run.State()["screen"].AsString(), "level");
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

TEST(Guidance, ListsOpenAtThePlayersPackAndLevel) {
  const std::string dataDir = VeteranDataDir("guidance-lists", 870);
  GameRun run(dataDir, NoAds);
  const auto& packs = Tessary::GameController::Instance()->PackInfos();
  ToPackScreen(run);
  EXPECT_TRUE(PackCardShown(run, packs[9].packName));
  EXPECT_FALSE(PackCardShown(run, packs[0].packName));

  run.Do("tap Category_9_0");
  run.Do("wait 1");
  EXPECT_TRUE(ShownInList(run, "Level_871"));
  EXPECT_FALSE(ShownInList(run, "Level_853"));
  // A scripted tap on a row out of sight scrolls to it, and the row takes the tap.
  run.Do("tap Level_853");
  run.Do("wait 1");
  EXPECT_EQ(run.State()["screen"].AsString(), "game");
  EXPECT_EQ(run.State()["level"]["number"].AsInt(), 853);

  // Another category opens at its own top, not where the last list was left.
  run.Do("tap BackButton");
  run.Do("wait 1");
  run.Do("tap Category_0_0");
  run.Do("wait 1");
  EXPECT_TRUE(ShownInList(run, "Level_1"));
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

// The window's Escape is the key "Escape" followed by the back key (`key Escape`); a phone's
// back key is the back key alone (`back`).
TEST(Guidance, EscapeOnTheHomeScreenAsksBeforeQuittingAndThePhonesBackKeyDoesNot) {
  struct Case {
    std::vector<std::string> lines;
    bool quits;
  };
  for (const Case& c : {Case{{"key Escape"}, false}, Case{{"key Escape", "key Escape"}, true},
                        Case{{"key Escape", "tap QuitButton"}, true},
                        Case{{"key Escape", "tap QuitCancelButton"}, false}, Case{{"back"}, true}}) {
    const std::string dataDir = FreshDataDir("guidance-quit");
    GameRun run(dataDir, NoAds);
    run.Do("wait 0.5");
    for (const auto& line : c.lines) {
      run.Do(line);
      run.Do("wait 0.5");
    }
    std::string what = c.lines.front() + (c.lines.size() > 1 ? ", " + c.lines.back() : "");
    EXPECT_EQ(run.app->QuitRequested(), c.quits) << what;
    if (!c.quits) {
      bool asking = c.lines.size() == 1;
      EXPECT_EQ(VisibleLabel(run.app->scene(), "QUIT QUILLMERE?") != nullptr, asking) << what;
      run.Quit();
    }
    std::filesystem::remove_all(dataDir);
  }
}

}  // namespace QuillTest
