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
  unchanged_ = !invalid_ && list == last_;
  invalid_ = false;
  if (!unchanged_) last_ = list;
  return !unchanged_;
}

double StillFrameWatch::SleepSeconds(const Scene& scene) const {
  if (!unchanged_) return 0;
  return std::min(kMaxSleepSeconds, SecondsUntilChange(scene));
}

}  // namespace Platform
