// The windowed start: the game is built while the window opens, and the first frame draws its
// text from what the builder rasterised once the window's size was known.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "GameFixture.h"
#include "app/RunGame.h"
#include "app/Theme.h"
#include "platform/DrawList.h"
#include "platform/KeepGraphicsLoaded.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "platform/sdl/TextPrerender.h"
#include "platform/sdl/Window.h"
#include "shell/SoundManager.h"

namespace {

TEST(WindowedStart, TheFirstFrameUsesTheTextDrawnAheadForIt) {
  std::string error;
  auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, QuillTest::FreshDataDir("windowed"), error);
  ASSERT_TRUE(paths) << error;
  Quill::AppSettings settings;
  settings.paths = *paths;
  settings.muted = true;
  std::size_t taken = Platform::PrerenderedTextTaken();
  Quill::WindowedGame game = Quill::StartWindowed(settings, {});
  ASSERT_NE(game.window, nullptr);
  ASSERT_NE(game.app, nullptr);
  EXPECT_GT(Platform::PrerenderedTextWaiting(), 5u) << "the home screen's captions were drawn ahead";
  game.app->scene().Tick(1.0f / 60);
  Platform::DrawList list;
  Platform::BuildDrawList(game.app->scene(), list);
  list.clearColor = Quill::Theme::kClear;
  game.window->Present(list);
  EXPECT_GT(Platform::PrerenderedTextTaken() - taken, 5u);
  EXPECT_EQ(Platform::PrerenderedTextWaiting(), 0u);
}

// Runs the window loop of a fresh windowed game; without a quit the loop would run on, so a
// watchdog ends it as a closed window would. True when the watchdog had to.
bool RunWatched(Quill::GameApp& app, Platform::Window* window, bool quitAfterFirstFrame,
                std::function<void()> afterFirstFrame) {
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  bool timedOut = false;
  std::thread watchdog([&] {
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      timedOut = true;
      kill(getpid(), SIGTERM);
    }
  });
  EXPECT_EQ(Quill::RunWindow(app, window, quitAfterFirstFrame, std::move(afterFirstFrame)), 0);
  finished.set_value();
  watchdog.join();
  return timedOut;
}

Quill::WindowedGame StartFresh(const std::string& name) {
  std::string error;
  auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, QuillTest::FreshDataDir(name), error);
  EXPECT_TRUE(paths) << error;
  if (!paths) return {};
  Quill::AppSettings settings;
  settings.paths = *paths;
  settings.muted = true;
  return Quill::StartWindowed(settings, {});
}

// Start-up timing runs the game to its first shown frame and out again.
TEST(WindowedStart, QuitsOnceTheFirstFrameIsShownWhenAsked) {
  Quill::WindowedGame game = StartFresh("first-frame");
  ASSERT_NE(game.window, nullptr);
  bool afterFirstFrameRan = false;
  EXPECT_FALSE(RunWatched(*game.app, game.window.get(), true, [&] { afterFirstFrameRan = true; }))
      << "the game went on after its first frame";
  EXPECT_TRUE(game.app->QuitDelivered());
  EXPECT_FALSE(afterFirstFrameRan) << "a game quitting on its first frame opens no sound card";
  // The sound bank was not made for a game already quitting; asked for, it still comes.
  auto* sounds = game.app->refs().soundManager;
  ASSERT_NE(sounds, nullptr);
  game.app->FinishSounds();
  auto* music = sounds->FindAsset(Fernwick::SoundManager::kBackgroundMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->audioClip.empty());
}

// What the player need not wait for (the sound card) comes once, after the first frame is shown.
TEST(WindowedStart, RunsWhatWaitsForTheFirstFrameOnceItIsShown) {
  Quill::WindowedGame game = StartFresh("after-first-frame");
  ASSERT_NE(game.window, nullptr);
  int runs = 0;
  bool drawnBefore = false;
  auto* app = game.app.get();
  EXPECT_FALSE(RunWatched(*app, game.window.get(), false, [&] {
    ++runs;
    drawnBefore = Platform::PrerenderedTextWaiting() == 0;
    app->RequestQuit();
  })) << "the hook never ran";
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(drawnBefore) << "the first frame took the text drawn ahead before the hook ran";
  EXPECT_TRUE(app->QuitDelivered());
}

}  // namespace
