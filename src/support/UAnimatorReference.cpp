#include "support/UAnimatorReference.h"

#include <algorithm>

#include "platform/Log.h"
#include "support/UAnimator.h"

void UAnimatorReference::Play() const {
  if (!animators.empty()) {
    // Copied: playing one may change what this reference holds.
    auto direct = animators;
    for (const auto& animator : direct)
      if (UAnimator* a = animator.Get(); a && !a->IsDestroyed()) a->Play();
    return;
  }
  std::vector<UAnimator*> found = Get();
  if (found.empty()) {
    Platform::Log::Error("[AnimationDefines]: Error! No animations found! Check given data.");
    return;
  }
  std::vector<Platform::Weak<UAnimator>> live;
  for (UAnimator* a : found) live.push_back(a->WeakAs<UAnimator>());
  for (const auto& animator : live)
    if (UAnimator* a = animator.Get(); a && !a->IsDestroyed()) a->Play();
}

std::vector<UAnimator*> UAnimatorReference::Get() const {
  std::vector<UAnimator*> out;
  Platform::GameObject* target = targetObject.Get();
  if (!target || target->IsDestroyed()) {
    Platform::Log::Error("[AnimationDefines]: Error! Set a target object that is not null!");
    return out;
  }
  for (UAnimator* a : target->GetComponents<UAnimator>())
    if (a->id == id) out.push_back(a);
  if (findInChildren) {
    std::vector<UAnimator*> below;
    target->GetComponentsInChildren<UAnimator>(below);
    // The target's own animators are in that list too; playing one twice would restart its
    // tween and fire its chained animators twice.
    for (UAnimator* a : below)
      if (a->id == id && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  }
  return out;
}
