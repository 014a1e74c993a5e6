#pragma once
// Base of the framework's UI components (screens, popups, toggles, list items): its UI
// rectangle, a cached fade group and three canned effects played with UIAnimation.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

namespace Platform {
class FadeGroup;
}

namespace Fernwick {

class UIWidget : public Platform::Component {
 public:
  Platform::RoutineHandle shakeRoutine, pulseRoutine, twistRoutine;  // the running effect of each kind

  Platform::RectTransform& RectT() const { return rectTransform(); }
  // The cached fade group; else the object's; else a new one added to the object.
  Platform::FadeGroup* CG();

  // Each effect stops the running one of its kind first. Durations are seconds of game time.
  void Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration);
  void ShakeLeft(float origX, float animDuration, float shakeForce);
  void ShakeRight(float origX, float animDuration, float shakeForce);
  void Pulse(Platform::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration);
  void Twist(int twistAmount, float twistForce, float twistAnimDuration);
  void StopRoutine(Platform::RoutineHandle& routine);

 private:
  Platform::Routine ShakeSteps(float origX, int amount, float force, float d);
  Platform::Routine PulseSteps(Platform::Vec2 origScale, int amount, float force, float d);
  Platform::Routine TwistSteps(int amount, float force, float d);

  Platform::Weak<Platform::FadeGroup> cg_;
};

}  // namespace Fernwick
