/*
 * Starts one configured tween on the component's own object and sets off the animators tied to it.
 * Play() leaves early when the component is gone or its conditions fail; otherwise it cancels
 * older tweens if asked, starts the tween for the animation type, plays the linked animators, and
 * then sets delay, looping, completion and easing on the tween. The callbacks hold a weak
 * reference and look it up again, because the animator may be destroyed before they run.
 */
#include "support/UAnimator.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"

using Platform::TweenId;
using Platform::TweenService;

const char* AnimationTypeName(AnimationType type) {
  switch (type) {
    case AnimationType::None:
      return "None";
    case AnimationType::Scale:
      return "Scale";
    case AnimationType::LocalY:
      return "LocalY";
    case AnimationType::AlphaText:
      return "AlphaText";
    case AnimationType::LocalPosition:
      return "LocalPosition";
    case AnimationType::AlphaImage:
      return "AlphaImage";
    case AnimationType::Trigger:
      return "Trigger";
  }
  // A number outside the enum, such as 9, ends up here, so a caller must be ready for null;
  // KindName() then prints the number itself.
  return nullptr;
}

namespace {

std::string KindName(AnimationType type) {
  const char* name = AnimationTypeName(type);
  return name ? name : std::to_string(int(type));
}

template <class G>
G* GraphicOn(Platform::RectTransform* rect) {
  Platform::GameObject* object = rect ? rect->gameObject() : nullptr;
  return object ? object->GetComponent<G>() : nullptr;
}

}  // namespace

void UAnimator::Play() {
  if (IsDestroyed() || !gameObject()) return;
  TweenService& tweens = scene().Service<TweenService>();

  // An empty list counts as met. While conditions fail, the linked animators do not start either.
  if (!conditions.empty() && !DynamicConditionsUtility::AreConditionsMet(conditions)) {
    if (shouldRetry) {
      auto self = WeakAs<UAnimator>();
      // Not tied to the object's tweens, so cancelling those does not drop the retry.
      tweens.DelayedCall(retryInterval, [self] {
        // Runs the whole of Play() again, so the conditions are tested afresh and another retry is
        // booked for as long as they fail.
        if (UAnimator* a = self.Get(); a && !a->IsDestroyed()) a->Play();
      });
    }
    return;
  }

  bool alphaKind = animationType == AnimationType::AlphaText || animationType == AnimationType::AlphaImage;
  if (alphaKind && !rect) rect = &rectTransform();

  Platform::GameObject* object = gameObject();
  int kind = int(animationType);
  // Kinds 1 to 5 are the ones that tween; None and Trigger leave running tweens alone. This has to
  // come before the switch, or it could cancel the new tween.
  if (cancelIfTweening && kind >= 1 && kind <= 5) tweens.Cancel(object);

  TweenId tween = 0;
  switch (animationType) {
    case AnimationType::Scale:
      // Takes effect at once, so the object stays at zero scale while the delay runs.
      if (scaleFromZero) object->rect().SetLocalScale({0, 0, 0});
      tween = tweens.Scale(object, desiredScale, animTime).Id();
      break;
    case AnimationType::LocalY:
      tween = tweens.MoveLocalY(object, desiredLocalY, animTime).Id();
      break;
    case AnimationType::AlphaText:
      if (auto* text = GraphicOn<Platform::Text>(rect))
        tween = tweens.Alpha(text, desiredAlpha, animTime).Id();
      else
        Platform::Log::Error("[UAnimator]: Error! No text to fade on " + object->name() + "!");
      break;
    case AnimationType::LocalPosition:
      tween = tweens.MoveLocal(object, desiredLocalPosition.XY(), animTime).Id();
      break;
    case AnimationType::AlphaImage:
      if (auto* image = GraphicOn<Platform::Image>(rect))
        tween = tweens.Alpha(image, desiredAlpha, animTime).Id();
      else
        Platform::Log::Error("[UAnimator]: Error! No image to fade on " + object->name() + "!");
      break;
    case AnimationType::Trigger:
      break;
    default:
      Platform::Log::Error("[UAnimator]: Error! Invalid Animation Type of " + KindName(animationType) + "!");
      break;
  }

  // Copied: a linked animator may be this one's owner reconfiguring the lists.
  auto linked = linkedAnimators;
  for (const UAnimatorReference& reference : linked) reference.Play();

  // The id is still 0 for Trigger, an invalid type or a missing graphic. A Trigger animator
  // therefore acts through linkedAnimators alone.
  if (!tween) return;
  tweens.SetDelay(tween, delay);
  if (shouldLoopPingPong) tweens.SetLoopPingPong(tween, loopCount);
  if (!animatorsToTrigger.empty()) {
    auto self = WeakAs<UAnimator>();
    tweens.SetOnComplete(tween, [self] {
      UAnimator* a = self.Get();
      if (!a || a->IsDestroyed()) return;
      // Read when the tween completes, so changes made to the list while it ran count.
      auto triggered = a->animatorsToTrigger;
      for (const UAnimatorReference& reference : triggered) reference.Play();
    });
  }
  int easing = int(easingType);
  // None (0) or a number above 30 leaves the tween's curve as the service set it.
  if (easing >= 1 && easing <= 30) tweens.SetEase(tween, Platform::Easing::FromIndex(easing));
}
