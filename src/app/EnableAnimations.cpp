/*
 * Starts tweens when an object is enabled, working from the alpha or position recorded at
 * creation. Each start cancels the object's running tweens and resets the value, so quick toggling
 * does not build up drift.
 */
#include "app/EnableAnimations.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"

namespace Quill {

void FadeInOnEnable::OnCreate() {
  if (auto* image = gameObject()->GetComponent<Platform::Graphic>()) alpha_ = image->alpha();
}

void FadeInOnEnable::OnEnable() {
  auto* image = gameObject()->GetComponent<Platform::Graphic>();
  // A negative alpha_ means no image was found at creation.
  if (!image || alpha_ < 0) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  tweens.Cancel(gameObject());
  image->SetAlpha(0);
  tweens.Alpha(image, alpha_, duration).SetEase(Platform::Ease::EaseOutQuad);
}

void BobOnEnable::OnCreate() {
  home_ = rectTransform().anchoredPosition();
  created_ = true;
}

void BobOnEnable::OnEnable() {
  // The home position must be known before the first move.
  if (!created_) OnCreate();
  auto& tweens = scene().Service<Platform::TweenService>();
  tweens.Cancel(gameObject());
  rectTransform().SetAnchoredPosition(home_);
  // With the default halfPeriod of 0.45, there and back takes 0.9 seconds.
  tweens.MoveLocal(gameObject(), home_ + offset, halfPeriod).SetEase(Platform::Ease::EaseInOutSine).SetLoopPingPong(-1);
}

void BobOnEnable::OnDisable() {
  scene().Service<Platform::TweenService>().Cancel(gameObject());
  rectTransform().SetAnchoredPosition(home_);
}

}  // namespace Quill
