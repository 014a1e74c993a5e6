#include "support/TweenInit.h"

#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"

void TweenInit::OnCreate() {
  if (tweenSlots < 1) {
    Platform::Log::Warning("[TweenInit]: tweenSlots of " + std::to_string(tweenSlots) + " is not a count; using 500");
    tweenSlots = 500;
  }
  // The service grows as needed; making it here keeps that growth out of the first frames.
  scene().Service<Platform::TweenService>();
}
