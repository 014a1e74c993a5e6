// The music rule in the shipped game with its own sound bank: the theme on the menu screens,
// the jukebox on the game screen, each taking over from the other.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/GameFixture.h"
#include "platform/Log.h"
#include "shell/SoundManager.h"

using namespace QuillTest;

namespace {

TEST(MusicFlow, ThemeOnTheMenusAndTheJukeboxInTheGame) {
  Platform::LogCapture log;
  GameRun run(FreshDataDir("music-flow"));
  Fernwick::SoundManager& sound = *run.app->refs().soundManager;
  auto asked = [&](const std::string& id) {
    return std::count(sound.requestedSounds.begin(), sound.requestedSounds.end(), id);
  };

  run.Do("wait 1.5");
  EXPECT_TRUE(sound.IsLooping("bkg-music"));
  EXPECT_EQ(asked("bkg-music"), 1);

  run.Do("tap PlayButton");
  run.Do("wait 2.5");
  run.Do("tap TutorialCloseButton");  // level 1 opens its lesson first
  EXPECT_TRUE(sound.IsPlaying("jukebox-music"));
  EXPECT_FALSE(sound.IsLooping("bkg-music"));

  run.Do("back");
  run.Do("wait 1.5");
  EXPECT_TRUE(sound.IsLooping("bkg-music"));
  EXPECT_FALSE(sound.IsPlaying("jukebox-music"));
  EXPECT_EQ(asked("bkg-music"), 2);

  // Leaving the game while the theme is still fading out: the theme comes back, no jukebox.
  run.Do("tap Category_0_0");
  run.Do("wait 1");
  run.Do("tap Level_1");
  run.Do("wait 0.2");
  run.Do("tap TutorialCloseButton");
  run.Do("wait 0.2");
  run.Do("back");
  run.Do("wait 3");
  EXPECT_TRUE(sound.IsLooping("bkg-music"));
  EXPECT_FALSE(sound.IsPlaying("jukebox-music"));

  // Every id the game asked for on the way is in the bank.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("[SoundManager]"), std::string::npos) << entry.text;
  run.Quit();
}

}  // namespace
