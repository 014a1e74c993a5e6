// The home screen's settings button in the shipped scene: there for a brand-new player and
// after every play (the invisible back button in the same corner must not take its taps).
#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "shell/PopupManager.h"

using namespace QuillTest;

namespace {

TEST(HomeTopBar, SettingsButtonOpensSettingsFromTheFirstStart) {
  const std::string dataDir = FreshDataDir("home-top-bar");
  {
    GameRun run(dataDir);
    auto* popups = run.app->refs().popupManager;
    run.Do("wait 0.5");
    run.Do("tap SettingsButton");
    run.Do("wait 0.5");
    EXPECT_TRUE(popups->IsPopupActive("settings"));
    run.Do("back");
    run.Do("wait 0.5");
    ASSERT_FALSE(popups->IsPopupActive("settings"));
    run.Do("tap PlayButton");
    run.Do("wait 1");
    run.Do("tap TutorialCloseButton");  // level 1 opens its lesson first
    run.Do("back");
    run.Do("wait 1");
    run.Do("back");
    run.Do("wait 1");
    run.Do("tap SettingsButton");
    run.Do("wait 0.5");
    EXPECT_TRUE(popups->IsPopupActive("settings"));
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
