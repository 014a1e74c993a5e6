// The real game goes still once its home screen has settled (so a window may stop drawing), and
// opening a popup, starting a level or pressing the wheel makes it draw again.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/DrawList.h"
#include "platform/StillFrame.h"
#include "platform/UIDraw.h"

namespace QuillTest {

namespace {

struct Watched {
  explicit Watched(GameRun& r) : run(r) {}
  GameRun& run;
  Platform::StillFrameWatch watch;
  Platform::DrawList list;

  bool Frame() {
    run.driver->Step();
    Platform::BuildDrawList(run.app->scene(), list);
    return watch.ShouldPresent(list);
  }
  // Frames until one comes out unchanged with time to sleep; -1 when none does within `limit`.
  int FramesUntilStill(int limit) {
    for (int i = 0; i < limit; ++i)
      if (!Frame() && watch.SleepSeconds(run.app->scene()) > 0) return i;
    return -1;
  }
};

TEST(StillWindow, SettledScreensGoStillAndAPopupOrALevelWakesThem) {
  GameRun run(FreshDataDir("still"));
  Watched w(run);
  ASSERT_GE(w.FramesUntilStill(600), 0) << "the home screen never settles";
  // It stays still: no frame presents while nothing happens.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(w.Frame()) << "frame " << i;

  run.Do("tap SettingsButton");
  EXPECT_TRUE(w.Frame()) << "the popup opening is drawn";
  EXPECT_GT(w.FramesUntilStill(600), 3) << "the popup's opening animation is drawn frame by frame";
  run.Do("tap SettingsCloseButton");
  EXPECT_TRUE(w.Frame());
  ASSERT_GE(w.FramesUntilStill(600), 0);

  run.Do("tap PlayButton");
  EXPECT_TRUE(w.Frame()) << "the level opening is drawn";
  // The first level's lesson animates its pointing hand for as long as it shows.
  EXPECT_EQ(w.FramesUntilStill(300), -1);
  run.Do("tap TutorialCloseButton");
  EXPECT_GE(w.FramesUntilStill(900), 0) << "the game screen never settles";
  run.Do("press 540 1500");
  EXPECT_TRUE(w.Frame()) << "a press on the wheel is drawn";
  run.Quit();
}

}  // namespace

}  // namespace QuillTest
