// The frame cap a window uses when its renderer does not wait for vertical sync, on made-up time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/WindowFrameCap.h"

namespace Platform {
namespace {

using namespace std::chrono_literals;
using Clock = WindowFrameCap::Clock;

// A loop on a fake clock: each frame does `work` before its present; the waits move the clock.
struct FakeLoop {
  Clock::time_point now{};
  int waits = 0;
  WindowFrameCap Cap(bool capped) {
    return WindowFrameCap(capped, 50.0,
                          {[this] { return now; },
                           [this](Clock::time_point until) {
                             ++waits;
                             now = std::max(now, until);
                           }});
  }
  // When each present let the loop go on, one per entry of `work`.
  std::vector<Clock::duration> Run(WindowFrameCap& cap, const std::vector<Clock::duration>& work) {
    std::vector<Clock::duration> shown;
    for (auto w : work) {
      now += w;
      cap.AfterPresent();
      shown.push_back(now.time_since_epoch());
    }
    return shown;
  }
};

TEST(WindowFrameCap, HoldsFastFramesToTheFrameTimeAndKeepsTheCadence) {
  FakeLoop loop;
  auto cap = loop.Cap(true);
  EXPECT_EQ(cap.FrameTime(), 20ms);
  // Quick frames wait out the frame; one a little late keeps the beat; one far late starts anew.
  auto shown = loop.Run(cap, {2ms, 5ms, 24ms, 3ms, 70ms, 1ms, 1ms});
  std::vector<Clock::duration> expected{2ms, 22ms, 46ms, 62ms, 132ms, 152ms, 172ms};
  EXPECT_EQ(shown, expected);
}

TEST(WindowFrameCap, DoesNotWaitWhenThePresentsWaitForTheDisplay) {
  FakeLoop loop;
  auto cap = loop.Cap(false);
  // The presents themselves take the frame, with now and then one let through early.
  std::vector<Clock::duration> frames(60, 20ms);
  frames[10] = frames[30] = 3ms;
  loop.Run(cap, frames);
  EXPECT_EQ(loop.waits, 0);
  EXPECT_FALSE(cap.Capped());
}

TEST(WindowFrameCap, CapsARendererWhosePresentsDoNotWait) {
  FakeLoop loop;
  auto cap = loop.Cap(false);
  auto shown = loop.Run(cap, std::vector<Clock::duration>(40, 2ms));
  EXPECT_TRUE(cap.Capped());
  EXPECT_EQ(shown.back() - shown[shown.size() - 2], 20ms) << "held to the frame time once found out";
}

TEST(WindowFrameCap, AnUnknownRefreshIsSixtyHertz) {
  EXPECT_EQ(RefreshOrDefault(0), 60.0);
  EXPECT_EQ(RefreshOrDefault(144), 144.0);
}

// How close to the deadline it ends depends on the machine's load, which a test does not judge.
TEST(WindowFrameCap, ThePreciseWaitNeverEndsEarly) {
  for (auto wait : {0ms, 1ms, 7ms, 17ms}) {
    auto deadline = Clock::now() + wait;
    WindowFrameCap::PreciseWaitUntil(deadline);
    EXPECT_GE(Clock::now() - deadline, 0ms) << wait.count() << " ms";
  }
}

}  // namespace
}  // namespace Platform
