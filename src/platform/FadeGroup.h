#pragma once
// Fades a subtree and controls its input: alpha multiplies down the tree; with `interactable`
// off no button below works; with `blocksInput` off raycasts pass through everything below.
#include "platform/Component.h"

namespace Platform {

class FadeGroup : public Component {
 public:
  float alpha = 1.0f;               // multiplies the alpha of everything below
  bool interactable = true;         // off: no button or slider below takes input
  bool blocksInput = true;          // off: raycasts pass through everything below
  bool ignoreParentGroups = false;  // the groups above this one do not apply below it

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = a; }

  // Effective values for an object, combining every group on it and above it.
  static float EffectiveAlpha(const GameObject* object);
  static bool EffectiveInteractable(const GameObject* object);
  static bool EffectiveBlocksInput(const GameObject* object);
};

}  // namespace Platform
