// Window input conversion and a window opened on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Window.h"

namespace Platform {
namespace {

TEST(WindowInput, WindowPointsMapThroughDpiAndLetterbox) {
  struct Case {
    const char* name;
    Vec2 window, drawable, point, canvas;
  } cases[] = {
      {"same shape", {540, 960}, {540, 960}, {270, 480}, {540, 960}},
      {"high dpi", {540, 960}, {1080, 1920}, {135, 240}, {270, 480}},
      {"top-left corner", {540, 960}, {1080, 1920}, {0, 0}, {0, 0}},
      {"wide window: bars left and right", {1920, 960}, {1920, 960}, {960 - 270, 960}, {0, 1920}},
      {"click on the left bar is off canvas", {1920, 960}, {1920, 960}, {100, 480}, {(100 - 690) * 2.f, 960}},
      {"tall window: bars above and below", {540, 1920}, {540, 1920}, {540, 480}, {1080, 0}},
  };
  for (const Case& c : cases) {
    Vec2 got = WindowPointToCanvas(c.point, c.window, c.drawable, {1080, 1920});
    EXPECT_NEAR(got.x, c.canvas.x, 1e-3) << c.name;
    EXPECT_NEAR(got.y, c.canvas.y, 1e-3) << c.name;
  }
  EXPECT_EQ(WindowPointToCanvas({10, 10}, {0, 0}, {0, 0}, {1080, 1920}), Vec2{}) << "a window with no size";
}

TEST(Window, OpensPresentsAndSavesOnTheOffscreenDriver) {
  auto window = Window::Open({});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->WindowSize(), (Vec2{540, 960}));
  DrawList list;
  list.clearColor = {0, 0, 1, 1};
  window->Present(list);
  window->Poll();
  std::string path = (std::filesystem::temp_directory_path() / "quill_sdl_window_test.png").string();
  EXPECT_TRUE(window->SavePng(path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace Platform
