// Window input conversion and a window opened on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/KeepGraphicsLoaded.h"
#include "platform/Sprites.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SpritePng.h"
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

// Red, green and blue at the middle of a saved picture.
std::vector<int> MiddleOf(const std::string& path) {
  if (!Sprites::LoadPng("window test shot", path)) return {};
  const SpriteImage* shot = Sprites::Find("window test shot");
  const std::uint8_t* p = shot->rgba.data() + (std::size_t(shot->height / 2) * shot->width + shot->width / 2) * 4;
  std::vector<int> rgb{p[0], p[1], p[2]};
  Sprites::Remove("window test shot");
  return rgb;
}

TEST(Window, OpensPresentsAndSavesTheLastPresentedFrame) {
  auto window = Window::Open({});
  ASSERT_NE(window, nullptr);
  // The offscreen display is 1024 x 768: the default 540 x 960 window shrinks to fit it, its
  // portrait shape kept.
  EXPECT_EQ(window->WindowSize(), (Vec2{432, 768}));
  std::string path = (std::filesystem::temp_directory_path() / "quill_sdl_window_test.png").string();
  DrawList list;
  list.clearColor = {0, 0, 1, 1};
  window->Present(list);
  window->Poll();
  // The caller's list may change or go once presented: the screenshot must not depend on it.
  list.clearColor = {1, 0, 0, 1};
  ASSERT_TRUE(window->SavePng(path));
  EXPECT_EQ(MiddleOf(path), (std::vector<int>{0, 0, 255})) << "the presented blue frame";
  window->Present(list);
  ASSERT_TRUE(window->SavePng(path));
  EXPECT_EQ(MiddleOf(path), (std::vector<int>{255, 0, 0})) << "the next, red, frame";
  std::remove(path.c_str());
}

// A small change is drawn only where it shows, over the picture kept from the frames before: the
// screenshot (the picture shown) must hold the box where it is now and nothing where it was.
TEST(Window, ASmallChangeRedrawnOverTheKeptPictureLeavesNothingStale) {
  auto window = Window::Open({});
  ASSERT_NE(window, nullptr);
  std::string path = (std::filesystem::temp_directory_path() / "quill_sdl_window_kept.png").string();
  DrawList list;
  list.clearColor = {0, 0, 1, 1};
  DrawCommand box;
  box.width = box.height = 200;
  box.color = {1, 0, 0, 1};
  auto boxAt = [&](float x) { box.transform = Affine2D::TRS({x, 860}, 0, {1, 1}); };
  boxAt(100);
  list.commands = {box};
  window->Present(list);
  window->Poll();
  const std::vector<std::size_t> changed{0};
  boxAt(440);  // the middle of the canvas
  list.commands = {box};
  window->Present(list, &changed);  // drawn whole into the picture kept from now on
  boxAt(780);
  list.commands = {box};
  window->Present(list, &changed);  // only where the box was and is
  ASSERT_TRUE(window->SavePng(path));
  EXPECT_EQ(MiddleOf(path), (std::vector<int>{0, 0, 255})) << "where the box was a frame ago";
  boxAt(440);
  list.commands = {box};
  window->Present(list, &changed);
  ASSERT_TRUE(window->SavePng(path));
  EXPECT_EQ(MiddleOf(path), (std::vector<int>{255, 0, 0})) << "where it is now";
  std::remove(path.c_str());
}

TEST(Window, TheSoftwareRendererIsHeldToTheFrameTime) {
  WindowOptions options;
  options.software = true;
  auto window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->FramesCapped()) << "the software renderer does not wait for the display";
  DrawList list;
  window->Present(list);
  auto start = std::chrono::steady_clock::now();
  constexpr int kFrames = 12;
  for (int i = 0; i < kFrames; ++i) window->Present(list);
  double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
  // The offscreen display reports no refresh: 60 Hz. An empty frame alone takes far less, so
  // frames that last a whole frame time were held (how much longer a busy machine makes them
  // is no business of a test).
  EXPECT_GT(perFrame, 0.95 / 60);
}

}  // namespace
}  // namespace Platform
