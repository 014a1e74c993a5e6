#pragma once
// Whether a window may stop drawing for a while. A frame is still when its draw list equals the
// last one presented and nothing is due: no queued input, no live tween, no routine waiting for
// the next frame or a condition, no component waiting to start. Animation that a component runs
// from its own update shows up as a changed draw list, so it keeps the window drawing.
#include <cstddef>
#include <vector>

#include "platform/DrawList.h"

namespace Platform {

class Scene;

// Real seconds the scene can go without a frame (0: draw the next one now; infinity: until input).
double SecondsUntilChange(const Scene& scene);

// Keeps the last presented list and decides, frame by frame, whether to present and how long
// the window may then sleep.
class StillFrameWatch {
 public:
  // Longest sleep: components that count time in their own update (hints, clocks) are seen
  // again at least this often.
  static constexpr double kMaxSleepSeconds = 0.5;

  // True when `list` must be presented (it differs from the last presented one, or a redraw was
  // asked); remembers it.
  bool ShouldPresent(const DrawList& list);
  // Asks for the next frame to be presented even if unchanged (window shown, exposed, resized).
  void Invalidate() { invalid_ = true; }
  // After a present: the indices of the commands that differ from the list presented before, in
  // order; null when the whole picture is new (the first frame, a redraw asked, a list of another
  // length or canvas).
  const std::vector<std::size_t>* Changed() const { return whole_ ? nullptr : &changed_; }
  // Seconds to sleep before the next frame, 0 for none: only after an unchanged frame.
  double SleepSeconds(const Scene& scene) const;

 private:
  DrawList last_;
  std::vector<std::size_t> changed_;
  bool invalid_ = true;
  bool whole_ = true;
  bool unchanged_ = false;
};

}  // namespace Platform
