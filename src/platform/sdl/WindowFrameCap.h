#pragma once
// Holds a window's presents to the display's refresh when the renderer does not wait for vertical
// sync itself (the software renderer says it does but returns at once; some drivers refuse it).
// Without it such a window draws as fast as it can, frames come unevenly and a core runs hot.
#include <chrono>
#include <functional>
#include <optional>

namespace Platform {

class WindowFrameCap {
 public:
  using Clock = std::chrono::steady_clock;
  // The clock and the wait are replaceable so a test can run the cap on made-up time.
  struct TimeSource {
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    std::function<void(Clock::time_point)> waitUntil = PreciseWaitUntil;
  };

  // `capped` false: the presents should wait for the display, and the cap does not sleep, unless
  // presents keep coming back much quicker than the refresh (a driver that says it waits but
  // does not): then it caps from there on.
  WindowFrameCap(bool capped, double refreshHz) : WindowFrameCap(capped, refreshHz, TimeSource{}) {}
  WindowFrameCap(bool capped, double refreshHz, TimeSource time);

  // Called right after each present: waits until a frame time has passed since the last one. A
  // frame that ran late starts the count again from now instead of rushing the next ones.
  // Returns true when this call began capping a renderer thought to wait for the display.
  bool AfterPresent();

  bool Capped() const { return capped_; }
  Clock::duration FrameTime() const { return frame_; }

  // Sleeps the bulk with the system's timer, then spins the last stretch, where a timer could
  // overshoot by a millisecond or more.
  static void PreciseWaitUntil(Clock::time_point deadline);

 private:
  bool capped_;
  Clock::duration frame_;
  TimeSource time_;
  std::optional<Clock::time_point> next_;
  std::optional<Clock::time_point> lastPresent_;  // while not capped
  int quickPresents_ = 0;
};

// The refresh to cap at: the display's rate, or 60 Hz when the display does not say.
double RefreshOrDefault(int reportedHz);

}  // namespace Platform
