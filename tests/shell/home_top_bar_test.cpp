// The home screen's top bar in the shipped scene: once the player has played, its settings
// button is there and answers taps (the invisible back button beside it must not take them).
#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "shell/PopupManager.h"

using namespace QuillTest;

namespace {

TEST(HomeTopBar, SettingsButtonOpensSettingsAfterTheFirstPlay) {
  const std::string dataDir = FreshDataDir("home-top-bar");
  {
    GameRun run(dataDir);
    run.Do("wait 0.5");
    run.Do("tap PlayButton");
    run.Do("wait 1");
    run.Do("tap TutorialCloseButton");  // level 1 opens its lesson first
    run.Do("back");
    run.Do("wait 1");
    run.Do("back");
    run.Do("wait 1");
    run.Do("tap SettingsButton");
    run.Do("wait 0.5");
    EXPECT_TRUE(run.app->refs().popupManager->IsPopupActive("settings"));
    run.Quit();
  }
  // A returning player finds it at once.
  GameRun again(dataDir);
  again.Do("wait 0.5");
  again.Do("tap SettingsButton");
  again.Do("wait 0.5");
  EXPECT_TRUE(again.app->refs().popupManager->IsPopupActive("settings"));
  again.Quit();
}

}  // namespace
