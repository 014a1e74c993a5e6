// The windowed start: the game is built while the window opens, and the first frame draws its
// text from what the builder rasterised once the window's size was known.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/RunGame.h"
#include "app/Theme.h"
#include "platform/DrawList.h"
#include "platform/KeepGraphicsLoaded.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "platform/sdl/TextPrerender.h"
#include "platform/sdl/Window.h"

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

}  // namespace
