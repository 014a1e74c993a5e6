#pragma once
// Sets up the scene's tween service when it is created, so the first tweens of the run do not
// pay for it. `tweenSlots` is how many tweens are expected at once.
#include "platform/Component.h"

class TweenInit : public Platform::Component {
 public:
  int tweenSlots = 500;

 protected:
  void OnCreate() override;
};
