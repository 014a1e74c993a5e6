// The window comes back as it was left: position, size and full screen survive a close and an
// open through the remembered placement.
#include <gtest/gtest.h>

#include "platform/sdl/Window.h"

namespace {

TEST(WindowPlacementRoundTrip, ASecondOpenGoesWhereThePlayerLeftTheWindow) {
  Platform::WindowPlacement left;
  {
    Platform::WindowOptions options;
    options.software = true;
    options.remembered = Platform::WindowPlacement{40, 30, 400, 700, false};
    auto window = Platform::Window::Open(options);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Placement(), (Platform::WindowPlacement{40, 30, 400, 700, false}));
    window->SetFullscreen(true);
    window->Poll();
    left = window->Placement();
  }
  EXPECT_EQ(left, (Platform::WindowPlacement{40, 30, 400, 700, true})) << "full screen keeps the windowed place";

  Platform::WindowOptions again;
  again.software = true;
  again.remembered = Platform::ParseWindowPlacement(Platform::WindowPlacementJson(left));
  auto window = Platform::Window::Open(again);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsFullscreen());
  window->SetFullscreen(false);
  window->Poll();
  EXPECT_EQ(window->Placement(), (Platform::WindowPlacement{40, 30, 400, 700, false}));
}

}  // namespace
