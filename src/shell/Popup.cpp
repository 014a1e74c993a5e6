/*
 * Runs the opening and closing of a popup. Show activates the object and starts the opening
 * tweens; Hide answers the opener, animates the popup away and then deactivates the object.
 * isShowing flips at the start of both, so a popup still animating away already counts as closed.
 * The ids of running tweens sit in tweens_, and both paths call StopAnimations before starting new
 * ones, which also undoes an unfinished swoosh.
 */
#include "shell/Popup.h"

#include <algorithm>

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Motion.h"
#include "platform/Scene.h"
#include "shell/AnimationStyle.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace Fernwick {

namespace {
Platform::Ease SwingEase(Popup::EasingType type) {
  switch (type) {
    case Popup::EasingType::EasePunch:
      return Platform::Ease::EasePunch;
    case Popup::EasingType::EaseOutBounce:
      return Platform::Ease::EaseOutBounce;
    case Popup::EasingType::EaseOutElastic:
      return Platform::Ease::EaseOutElastic;
    // None, the default of easingType, swings with EaseInSine.
    case Popup::EasingType::None:
    case Popup::EasingType::EaseInSine:
      break;
  }
  return Platform::Ease::EaseInSine;
}
}  // namespace

void Popup::PlaySound(const char* id) {
  if (!playSounds || !SoundManager::Exists()) return;
  if (auto* sound = SoundManager::Instance()) sound->Play(id);
}

void Popup::StopAnimations() {
  if (auto* tweens = scene().FindService<Platform::TweenService>())
    for (auto id : tweens_) tweens->Cancel(id);
  tweens_.clear();
  // A swoosh ends with the panel off to the side, scaled to zero and transparent. A fade opening
  // resets none of that, so without this step the popup would come back with no visible panel.
  if (restore_.pending && animContainer) {
    animContainer->rect().SetAnchoredPosition(restore_.position);
    animContainer->rect().SetLocalScale(restore_.scale);
    if (auto* group = animContainer->GetComponent<Platform::FadeGroup>()) group->SetAlpha(1);
  }
  restore_.pending = false;
}

void Popup::Show() { Show(std::nullopt, nullptr); }

void Popup::Show(std::optional<PopupData> inData, PopupClosed popupClosed) {
  // Replaced before the isShowing check: asking again for an open popup changes who gets the
  // answer, while inData is dropped and OnShowing is not called.
  callback = std::move(popupClosed);
  if (isShowing) return;
  isShowing = true;
  // Reopened while its closing animation still runs: that animation must not hide it later.
  StopAnimations();
  // The popup opened last is drawn, and tapped, above the others.
  gameObject()->SetAsLastSibling();
  gameObject()->SetActive(true);

  auto& tweens = scene().Service<Platform::TweenService>();
  float duration = animDuration;
  // Reduced motion opens every popup with a short fade instead of a zoom or a swing.
  const bool reduced = Platform::Motion::Reduced();
  if (reduced) duration = std::min(duration, Platform::Motion::kStandInFade);
  switch (reduced ? AnimType::Fade : animType) {
    case AnimType::Fade: {
      CG()->SetAlpha(0);
      auto fade = tweens.Alpha(CG(), 1, duration);
      fade.SetEase(Platform::Ease::Linear);
      tweens_.push_back(fade.Id());
      break;
    }
    case AnimType::Zoom: {
      CG()->SetAlpha(0);
      auto fade = tweens.Alpha(CG(), 1, duration);
      ApplyStyle(fade, AnimationStyle::EaseOut, {});
      tweens_.push_back(fade.Id());
      if (animContainer) {
        auto z = animContainer->rect().localScale().z;
        // x and y grow from 0 to 1 and z keeps its value. The target is 1, not the scale found
        // here, so a zoom cut short does not shrink the next one.
        animContainer->rect().SetLocalScale({0, 0, z});
        auto grow = tweens.Scale(animContainer, {1, 1, z}, duration);
        ApplyStyle(grow, AnimationStyle::Custom, animCurve);
        tweens_.push_back(grow.Id());
      }
      break;
    }
    case AnimType::Swing: {
      tweens.Cancel(gameObject());
      // Set outright because this case runs no fade, and an earlier closing fade ended at 0.
      CG()->SetAlpha(1);
      if (animContainer) {
        animContainer->rect().SetAnchoredPosition(swingFrom.XY());
        auto move = tweens.MoveLocal(animContainer, swingTo.XY(), duration);
        move.SetEase(SwingEase(easingType));
        tweens_.push_back(move.Id());
      }
      break;
    }
  }
  PlaySound("menu-open");
  OnShowing(inData);
}

void Popup::Hide(bool cancelled) { Hide(cancelled, std::nullopt, false); }

void Popup::Hide(bool cancelled, std::optional<PopupData> outData, bool instant) {
  if (!isShowing) return;
  isShowing = false;
  // The opener hears the answer before the popup goes away, so it can react in the same frame.
  if (callback) {
    // Copied because the opener may call Show from inside its answer, which assigns callback while
    // the function is still running.
    auto answer = callback;
    answer(cancelled, outData);
  }
  StopAnimations();
  // A duration of 0, from instant or from animDuration, takes the first branch below: the object
  // is deactivated at once, with no tween.
  float duration = instant ? 0.0f : animDuration;
  if (Platform::Motion::Reduced()) duration = std::min(duration, Platform::Motion::kStandInFade);
  auto& tweens = scene().Service<Platform::TweenService>();
  // The completions run later, when the popup may be gone, so they hold it weakly and then do
  // nothing.
  auto weak = WeakAs<Popup>();

  if (duration <= 0) {
    gameObject()->SetActive(false);
  } else if (swooshAnim && animContainer && !Platform::Motion::Reduced()) {
    auto* panelGroup = animContainer->GetOrAddComponent<Platform::FadeGroup>();
    // Recorded before the tweens move the panel; pending tells StopAnimations to put these values
    // back.
    restore_ = {true, animContainer->rect().anchoredPosition(), animContainer->rect().localScale()};
    // Off towards the top left, in whole canvas units.
    // NOLINTNEXTLINE(bugprone-integer-division): whole canvas units are meant
    Platform::Vec2 away{float(-int(Platform::Scene::kCanvasWidth) / 3), float(int(Platform::Scene::kCanvasHeight) / 2)};
    tweens_.push_back(tweens.MoveLocal(animContainer, away, duration).SetEase(Platform::Ease::EaseOutSine).Id());
    tweens_.push_back(tweens.Alpha(panelGroup, 0, duration).SetEase(Platform::Ease::EaseOutSine).Id());
    auto z = restore_.scale.z;
    tweens_.push_back(tweens.Scale(animContainer, {0, 0, z}, duration)
                          .SetEase(Platform::Ease::EaseOutSine)
                          .SetOnComplete([weak] {
                            auto* self = weak.Get();
                            if (!self) return;
                            // Deactivated first and restored second, so the panel is not seen
                            // jumping back.
                            self->gameObject()->SetActive(false);
                            self->StopAnimations();
                          })
                          .Id());
  } else {
    CG()->SetAlpha(1);
    auto fade = tweens.Alpha(CG(), 0, duration);
    ApplyStyle(fade, AnimationStyle::EaseOut, {});
    fade.SetOnComplete([weak] {
      if (auto* self = weak.Get()) {
        self->tweens_.clear();
        self->gameObject()->SetActive(false);
      }
    });
    tweens_.push_back(fade.Id());
  }
  PlaySound("menu-close");
  // Called as the closing starts, not when it ends, so PopupManager drops the popup while it may
  // still be fading.
  OnHiding();
}

void Popup::HideWithAction(const std::string& action) { Hide(false, PopupData{std::string(action)}, false); }

void Popup::OnHiding() {
  if (auto* manager = PopupManager::Exists() ? PopupManager::Instance() : nullptr) manager->OnPopupHidden(this);
}

}  // namespace Fernwick
