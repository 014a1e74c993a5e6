#pragma once
// Names animators to play: either directly, or as the animators with a given id on a target
// object (and, with `findInChildren`, below it).
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Weak.h"

class UAnimator;

struct UAnimatorReference {
  std::vector<Platform::Weak<UAnimator>> animators;  // direct references
  Platform::Weak<Platform::GameObject> targetObject;
  std::string id;
  bool findInChildren = false;

  // Plays the direct references that still exist, or else every animator Get() finds.
  void Play() const;
  // The animators with `id` on the target, then those below it with `findInChildren`; each
  // animator is listed once.
  std::vector<UAnimator*> Get() const;
  bool IsDirectReference() const { return !animators.empty(); }
};
