/*
 * Folds the settings of the enabled fade groups on an object and its ancestors into one value. The
 * queries share one upward walk and start from 1 or true, which is the answer when no group
 * applies.
 */
#include "platform/FadeGroup.h"

#include "platform/GameObject.h"

namespace Platform {
namespace {
// Walks the groups on `object` and above it, nearest first, until one ignores its parents.
template <class Fn>
void ForEachGroup(const GameObject* object, Fn&& fn) {
  for (const GameObject* o = object; o; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      auto* group = dynamic_cast<const FadeGroup*>(c.get());
      if (!group || group->IsDestroyed() || !group->Enabled()) continue;
      fn(*group);
      // Only noted here, so the other groups on this same object still count before the walk ends.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float FadeGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  // Groups of 0.5 on the object and 0.5 on its parent give 0.25, or 0.5 if the nearer ignores its
  // parents.
  ForEachGroup(object, [&](const FadeGroup& g) { alpha *= g.alpha; });
  return alpha;
}

bool FadeGroup::EffectiveInteractable(const GameObject* object) {
  bool value = true;
  ForEachGroup(object, [&](const FadeGroup& g) { value = value && g.interactable; });
  return value;
}

bool FadeGroup::EffectiveBlocksInput(const GameObject* object) {
  bool value = true;
  ForEachGroup(object, [&](const FadeGroup& g) { value = value && g.blocksInput; });
  return value;
}

}  // namespace Platform
