/*
 * Plays the shake, pulse and twist effects as routines that start a short tween, wait out its
 * length, then start the next. Each public starter stops the previous routine of its kind and
 * stores the new handle, which the routine clears after its last step. The three kinds keep
 * separate handles, so they can overlap on one rectangle.
 */
#include "shell/UIWidget.h"

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "shell/UIAnimation.h"

namespace Fernwick {

using Platform::Wait;

// The cache is weak, so a group destroyed in the meantime is looked up or added again instead of
// being returned stale.
Platform::FadeGroup* UIWidget::CG() {
  Platform::FadeGroup* group = cg_.Get();
  if (group && !group->IsDestroyed()) return group;
  group = gameObject()->GetOrAddComponent<Platform::FadeGroup>();
  cg_ = group->WeakAs<Platform::FadeGroup>();
  return group;
}

// Takes the handle by reference to empty it, which makes a second stop do nothing.
void UIWidget::StopRoutine(Platform::RoutineHandle& routine) {
  if (!routine) return;
  Component::StopRoutine(routine);
  routine = {};
}

void UIWidget::ShakeLeft(float origX, float animDuration, float shakeForce) {
  UIAnimation::PositionX(&RectT(), origX - shakeForce, animDuration)->Play();
}

void UIWidget::ShakeRight(float origX, float animDuration, float shakeForce) {
  UIAnimation::PositionX(&RectT(), origX + shakeForce, animDuration)->Play();
}

// The resting position comes from the caller, so a restart in mid-shake still returns there.
void UIWidget::Shake(float origX, int shakeAmount, float shakeForce, float shakeAnimDuration) {
  StopRoutine(shakeRoutine);
  shakeRoutine = StartRoutine(ShakeSteps(origX, shakeAmount, shakeForce, shakeAnimDuration));
}

void UIWidget::Pulse(Platform::Vec2 origScale, int pulseAmount, float pulseForce, float pulseAnimDuration) {
  StopRoutine(pulseRoutine);
  pulseRoutine = StartRoutine(PulseSteps(origScale, pulseAmount, pulseForce, pulseAnimDuration));
}

void UIWidget::Twist(int twistAmount, float twistForce, float twistAnimDuration) {
  StopRoutine(twistRoutine);
  twistRoutine = StartRoutine(TwistSteps(twistAmount, twistForce, twistAnimDuration));
}

Platform::Routine UIWidget::ShakeSteps(float origX, int amount, float force, float d) {
  for (int i = 0; i < amount; ++i) {
    // With origX 100, force 10 and amount 3, the targets are 90, 110, 90, then 100.
    if (i % 2 == 0)
      ShakeLeft(origX, d, force);
    else
      ShakeRight(origX, d, force);
    co_await Wait(d);
  }
  // Not waited for: the handle clears while this last tween still has d seconds to run.
  UIAnimation::PositionX(&RectT(), origX, d)->Play();
  shakeRoutine = {};
}

Platform::Routine UIWidget::PulseSteps(Platform::Vec2 origScale, int amount, float force, float d) {
  for (int i = 0; i < amount; ++i) {
    // Force multiplies the scale here: 1.2 grows an axis from 1 to 1.2 and back within d.
    UIAnimation::ScaleX(&RectT(), origScale.x * force, d / 2)->Play();
    UIAnimation::ScaleY(&RectT(), origScale.y * force, d / 2)->Play();
    co_await Wait(d / 2);
    UIAnimation::ScaleX(&RectT(), origScale.x, d / 2)->Play();
    UIAnimation::ScaleY(&RectT(), origScale.y, d / 2)->Play();
    co_await Wait(d / 2);
  }
  pulseRoutine = {};
}

Platform::Routine UIWidget::TwistSteps(int amount, float force, float d) {
  // Leads into the loop, whose first swing starts at -force.
  UIAnimation::RotationZ(&RectT(), 0, -force, d)->Play();
  co_await Wait(d);
  for (int i = 0; i < amount; ++i) {
    if (i % 2 == 0)
      UIAnimation::RotationZ(&RectT(), -force, force, d)->Play();
    else
      UIAnimation::RotationZ(&RectT(), force, -force, d)->Play();
    co_await Wait(d);
  }
  // An odd number of swings ends at +force, an even one at -force; with no swings the return
  // still starts from +force, as the effect has always done.
  float lastEnd = amount <= 0 || amount % 2 == 1 ? force : -force;
  UIAnimation::RotationZ(&RectT(), lastEnd, 0, d)->Play();
  twistRoutine = {};
}

}  // namespace Fernwick
