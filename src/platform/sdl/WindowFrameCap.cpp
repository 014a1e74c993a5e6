#include "platform/sdl/WindowFrameCap.h"

#include <SDL.h>

#include <thread>
#include <utility>

namespace Platform {

namespace {

// How much of a wait is left to spinning: timers on desktop systems wake up to about this late.
constexpr auto kSpin = std::chrono::microseconds(1500);
// Presents closer together than half a frame, this many times: the display is not waited for.
// Real vertical sync lets one or two through while its queue of buffers fills, never this many.
constexpr int kQuickPresentsSeen = 10;

}  // namespace

double RefreshOrDefault(int reportedHz) { return reportedHz > 0 ? reportedHz : 60.0; }

WindowFrameCap::WindowFrameCap(bool capped, double refreshHz, TimeSource time)
    : capped_(capped),
      frame_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refreshHz))),
      time_(std::move(time)) {}

bool WindowFrameCap::AfterPresent() {
  Clock::time_point now = time_.now();
  if (!capped_) {
    if (lastPresent_ && now - *lastPresent_ < frame_ / 2) ++quickPresents_;
    lastPresent_ = now;
    if (quickPresents_ < kQuickPresentsSeen) return false;
    capped_ = true;
    next_ = now + frame_;
    return true;
  }
  if (next_ && now < *next_) {
    time_.waitUntil(*next_);
    now = *next_;
  }
  // On time (or a little late): keep the cadence. More than a frame late: count from now.
  next_ = next_ && now - *next_ < frame_ ? *next_ + frame_ : now + frame_;
  return false;
}

void WindowFrameCap::PreciseWaitUntil(Clock::time_point deadline) {
  auto left = deadline - Clock::now();
  if (left > kSpin) SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(left - kSpin).count()));
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace Platform
