// Switching screens in the shipped scene as a player taps: a screen fading out is already left,
// and a tap refused by the switch guard starts nothing.
#include <gtest/gtest.h>

#include "e2e/GameFixture.h"

using namespace QuillTest;

namespace {

TEST(ScreenSwitchFlow, ATapWhileTheGameScreenFadesOutSpendsNoHint) {
  GameRun run(FreshDataDir("leaving-the-game"));
  run.Do("wait 0.5");
  run.Do("tap PlayButton");
  run.Do("wait 1.5");
  run.Do("tap TutorialCloseButton");  // level 1 opens its lesson first
  const auto before = run.State();
  ASSERT_EQ(before["screen"].AsString(), "game");
  run.Do("back");
  run.Do("wait 0.1");
  run.Do("tap HintButton");
  run.Do("wait 0.5");
  const auto after = run.State();
  EXPECT_EQ(after["screen"].AsString(), "pack");
  EXPECT_EQ(after["storedHints"].AsInt(), before["storedHints"].AsInt());
  EXPECT_EQ(after["coins"].AsInt(), before["coins"].AsInt());
  run.Quit();
}

TEST(ScreenSwitchFlow, HomeButtonsTappedDuringTheSwitchGuardStartNoLevel) {
  for (const char* button : {"PlayButton", "DailyButton"}) {
    GameRun run(FreshDataDir("switch-guard"));
    run.Do("wait 0.5");
    run.Do("tap PlayButton");
    run.Do("wait 1.5");
    run.Do("word POT");
    run.Do("wait 1");
    run.Do("back");
    run.Do("wait 1");
    run.Do("back");  // home again; the guard holds for a moment
    run.Do(std::string("tap ") + button);
    run.Do("wait 0.5");
    auto state = run.State();
    EXPECT_EQ(state["screen"].AsString(), "main") << button;
    EXPECT_EQ(state["level"]["id"].AsString(), "Quillmere_1") << button;
    ASSERT_EQ(state["level"]["found"].AsArray().size(), 1u) << button << ": the level was started again";
    run.Do(std::string("tap ") + button);
    run.Do("wait 0.5");
    EXPECT_EQ(run.State()["screen"].AsString(), "game") << button;
    run.Quit();
  }
}

}  // namespace
