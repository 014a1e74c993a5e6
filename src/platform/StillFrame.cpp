/*
 * Compares each draw list with a remembered copy, and lets the window sleep only after a frame
 * that matched, for as long as the scene's input, tweens and due times allow.
 */
#include "platform/StillFrame.h"

#include <algorithm>

#include "platform/EventSystem.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"

namespace Platform {

double SecondsUntilChange(const Scene& scene) {
  if (auto* events = scene.FindService<EventSystem>(); events && events->HasQueuedInput()) return 0;
  if (auto* tweens = scene.FindService<TweenService>(); tweens && tweens->ActiveCount() > 0) return 0;
  return scene.SecondsUntilDue();
}

bool StillFrameWatch::ShouldPresent(const DrawList& list) {
  changed_.clear();
  // The command counts must match before the loop below, which indexes both lists together.
  whole_ = invalid_ || list.canvasWidth != last_.canvasWidth || list.canvasHeight != last_.canvasHeight ||
           list.clearColor != last_.clearColor || list.commands.size() != last_.commands.size();
  // Cleared only once whole_ has taken it in, so one request forces one full redraw.
  invalid_ = false;
  if (whole_) {
    last_ = list;
  } else {
    // Only what changed is copied: most frames of a small animation change a command or two.
    for (std::size_t i = 0; i < list.commands.size(); ++i)
      if (list.commands[i] != last_.commands[i]) {
        changed_.push_back(i);
        last_.commands[i] = list.commands[i];
      }
  }
  unchanged_ = !whole_ && changed_.empty();
  return !unchanged_;
}

double StillFrameWatch::SleepSeconds(const Scene& scene) const {
  if (!unchanged_) return 0;
  // The cap also turns an infinite wait into a finite sleep.
  return std::min(kMaxSleepSeconds, SecondsUntilChange(scene));
}

}  // namespace Platform
