/*
 * Shows and hides the button by fading its alpha and switching its tap handling with it. OnStart
 * begins hidden and subscribes to the screen manager; an announced switch then reaches
 * OnSwitchingScreens, which compares both ids with the home id and picks the fade. fade_ holds the
 * latest tween so that a new fade can cancel it.
 */
#include "shell/ScreenBackButton.h"

#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shell/AnimationStyle.h"
#include "shell/ScreenManager.h"

namespace Fernwick {

void ScreenBackButton::OnStart() {
  if (auto* button = gameObject()->GetComponent<Platform::Button>())
    button->onClick.Add([] {
      if (auto* screens = ScreenManager::Instance()) screens->Back();
    });
  auto* group = gameObject()->GetOrAddComponent<Platform::FadeGroup>();
  group->SetAlpha(0);
  TakeInput(false);
  if (auto* screens = ScreenManager::Instance())
    switchHandler_ = screens->OnSwitchingScreens.Add(
        [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
}

void ScreenBackButton::OnDestroy() {
  // The handler captures this, so it must not outlive the button. Exists comes first because the
  // manager may already be gone at teardown.
  if (switchHandler_ && ScreenManager::Exists()) ScreenManager::Instance()->OnSwitchingScreens.Remove(switchHandler_);
  switchHandler_ = 0;
}

void ScreenBackButton::OnSwitchingScreens(const std::string& from, const std::string& to) {
  auto* screens = ScreenManager::Instance();
  if (!screens) return;
  const std::string& home = screens->HomeScreenId();
  // With home "main", pack to main fades out, main to pack fades in, and pack to level changes
  // nothing.
  if (to == home)
    Fade(1, 0);
  else if (from == home)
    Fade(0, 1);
}

void ScreenBackButton::TakeInput(bool take) {
  auto* group = gameObject()->GetOrAddComponent<Platform::FadeGroup>();
  group->interactable = take;
  group->blocksInput = take;
}

void ScreenBackButton::Fade(float from, float to) {
  auto& tweens = scene().Service<Platform::TweenService>();
  if (fade_) tweens.Cancel(fade_);
  auto* group = gameObject()->GetOrAddComponent<Platform::FadeGroup>();
  group->SetAlpha(from);
  // Fading out it is already gone for taps, so what lies under it (the home screen's settings
  // button) takes them; fading in it takes them at once.
  TakeInput(to > from);
  auto tween = tweens.Alpha(group, to, fadeDuration);
  ApplyStyle(tween, AnimationStyle::EaseOut, {});
  fade_ = tween.Id();
}

}  // namespace Fernwick
