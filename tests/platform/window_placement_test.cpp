// The remembered window: kept on a display that exists now, and read back only when sane.
#include <gtest/gtest.h>

#include "platform/WindowPlacement.h"

namespace {

using Platform::DisplayArea;
using Platform::WindowPlacement;

TEST(WindowPlacement, IsKeptOnTheDisplaysThereAreNow) {
  // The second display starts where the first ends, so it spans x 1920 to 3200. A window 540 wide
  // at x 3000 would reach 3540 and is pulled back to 2660. One at 1800 has 120 units on the first
  // display and 420 on the second, so it moves wholly onto the second.
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    WindowPlacement in, out;
  } cases[] = {
      {"wholly on the first display", {100, 50, 540, 960}, {100, 50, 540, 960}},
      {"wholly on the second display", {2000, 10, 540, 900}, {2000, 10, 540, 900}},
      {"hanging off the right edge of the second", {3000, 10, 540, 900}, {3200 - 540, 10, 540, 900}},
      {"mostly on the second, a little on the first", {1800, 0, 540, 900}, {1920, 0, 540, 900}},
      {"left on a monitor since unplugged", {5000, 3000, 540, 960}, {(1920 - 540) / 2, (1080 - 960) / 2, 540, 960}},
      {"taller than the display it is on", {2000, -50, 540, 2000}, {2000, 0, 540, 1024}},
      {"above the top", {100, -500, 540, 960}, {100, 0, 540, 960}},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::ClampToDisplays(c.in, two), c.out) << c.what;

  WindowPlacement full{10, 20, 540, 960, true};
  EXPECT_TRUE(Platform::ClampToDisplays(full, two).fullscreen) << "the state is kept";
  // An empty list leaves no display to clamp to or centre on, so even x -9000 comes back as it
  // went in.
  EXPECT_EQ(Platform::ClampToDisplays({-9000, 0, 540, 960}, {}), (WindowPlacement{-9000, 0, 540, 960}))
      << "with no display known nothing is moved";
}

// With nothing remembered the window opens centred on the first display, and a screen smaller
// than the window shrinks it whole, so the portrait game still fits without bars.
TEST(WindowPlacement, AFirstWindowFitsTheFirstDisplay) {
  struct Case {
    const char* what;
    int width, height;
    // The first entry is the one used, even when it does not start at x 0, as in the narrow case.
    // There 400 / 540 scales the height from 960 to 711, and (2000 - 711) / 2 loses its half to
    // give 644.
    std::vector<DisplayArea> displays;
    WindowPlacement out;
  } cases[] = {
      {"fits as it is", 540, 960, {{0, 0, 1920, 1080}}, {690, 60, 540, 960}},
      {"a 768-pixel-high screen", 540, 960, {{0, 0, 1366, 768}}, {467, 0, 432, 768}},
      {"a narrow screen beside a tall one",
       540,
       960,
       {{1920, 0, 400, 2000}, {0, 0, 1920, 1080}},
       {1920, 644, 400, 711}},
      {"no display known", 540, 960, {}, {0, 0, 540, 960}},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::FirstPlacement(c.width, c.height, c.displays), c.out) << c.what;
}

TEST(WindowPlacement, RoundTripsThroughItsFileAndRefusesDamage) {
  // The negative x must survive the trip; a window may hang off the left edge.
  WindowPlacement p{-30, 44, 720, 1280, true};
  auto back = Platform::ParseWindowPlacement(Platform::WindowPlacementJson(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
  // Well-formed JSON is not enough: both sizes must be there, be numbers and lie in a sensible
  // range, so a width of 10 and a height of 99999 are refused.
  for (const char* bad : {"", "[]", "{\"x\":1}", "{\"width\":10,\"height\":900}", "{\"width\":540,\"height\":\"tall\"}",
                          "{\"width\":540,\"height\":99999}"})
    EXPECT_FALSE(Platform::ParseWindowPlacement(bad)) << bad;
}

}  // namespace
