// The windowed start: the game is built while the window opens, and the first frame draws its
// text from what the builder rasterised once the window's size was known.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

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

// Start-up timing runs the game to its first shown frame and out again.
TEST(WindowedStart, QuitsOnceTheFirstFrameIsShownWhenAsked) {
  std::string error;
  auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, QuillTest::FreshDataDir("first-frame"), error);
  ASSERT_TRUE(paths) << error;
  Quill::AppSettings settings;
  settings.paths = *paths;
  settings.muted = true;
  Quill::WindowedGame game = Quill::StartWindowed(settings, {});
  ASSERT_NE(game.window, nullptr);
  // Without the quit the loop would run on: a watchdog ends it as a closed window would.
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  bool timedOut = false;
  std::thread watchdog([&] {
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
      timedOut = true;
      kill(getpid(), SIGTERM);
    }
  });
  EXPECT_EQ(Quill::RunWindow(*game.app, game.window.get(), true), 0);
  finished.set_value();
  watchdog.join();
  EXPECT_FALSE(timedOut) << "the game went on after its first frame";
  EXPECT_TRUE(game.app->QuitDelivered());
  // The sound bank was not made for a game already quitting; asked for, it still comes.
  auto* sounds = game.app->refs().soundManager;
  ASSERT_NE(sounds, nullptr);
  game.app->FinishSounds();
  auto* music = sounds->FindAsset(Fernwick::SoundManager::kBackgroundMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->audioClip.empty());
}

}  // namespace
