#include "shell/Screen.h"

#include <algorithm>

#include "game/GameController.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shell/SoundManager.h"

namespace Fernwick {

namespace {
bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

void Screen::SetVisible(bool visible) {
  CG()->SetAlpha(visible ? 1.0f : 0.0f);
  TakeInput(visible);
}

void Screen::TakeInput(bool take) {
  auto* group = CG();
  group->interactable = take;
  group->blocksInput = take;
}

void Screen::Show(bool back, bool immediate) { Transition(showTransition, true, back, immediate); }
void Screen::Hide(bool back, bool immediate) { Transition(hideTransition, false, back, immediate); }

void Screen::Transition(TransitionInfo& transition, bool show, bool back, bool immediate) {
  auto& tweens = scene().Service<Platform::TweenService>();
  // A new transition takes over from one still running, so a late "hide" can never blank a
  // screen that has just been shown again.
  if (running_) tweens.Cancel(running_);
  running_ = 0;

  if (!transition.animate) {
    SetVisible(show);
    transition.onTransition.Raise();
    return;
  }
  SetVisible(true);
  // A screen on its way out is already left: it is seen until its animation ends but takes no
  // taps meanwhile.
  if (!show) TakeInput(false);
  float duration = immediate ? 0.0f : transition.animationDuration;
  auto weak = WeakAs<Screen>();
  auto finishHide = [weak] {
    if (auto* self = weak.Get()) {
      self->running_ = 0;
      self->SetVisible(false);
    }
  };

  if (transition.animationType == TransitionInfo::Type::Fade) {
    CG()->SetAlpha(show ? 0.0f : 1.0f);
    if (duration <= 0) {
      CG()->SetAlpha(show ? 1.0f : 0.0f);
      if (!show) SetVisible(false);
    } else {
      auto tween = tweens.Alpha(CG(), show ? 1.0f : 0.0f, duration);
      ApplyStyle(tween, transition.animationStyle, transition.animationCurve);
      if (!show) tween.SetOnComplete(finishHide);
      running_ = tween.Id();
    }
    if (show) ApplyMusicRule();
  } else {
    float w = RectT().Size().x;
    float from = show ? (back ? -w : w) : 0.0f;
    float to = show ? 0.0f : (back ? w : -w);
    auto pos = RectT().anchoredPosition();
    RectT().SetAnchoredPosition({from, pos.y});
    if (duration <= 0) {
      RectT().SetAnchoredPosition({to, pos.y});
      if (!show) SetVisible(false);
    } else {
      auto tween = tweens.MoveLocalX(gameObject(), to, duration);
      ApplyStyle(tween, transition.animationStyle, transition.animationCurve);
      if (!show) tween.SetOnComplete(finishHide);
      running_ = tween.Id();
    }
  }
  if (immediate && !show) SetVisible(false);
  transition.onTransition.Raise();
}

void Screen::ApplyMusicRule() {
  auto* sound = SoundManager::Exists() ? SoundManager::Instance() : nullptr;
  if (!sound) return;
  auto* controller = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  const bool menuTheme = Contains(mainThemeIds, id);
  const bool jukebox = Contains(jukeboxIds, id);
  if (!menuTheme && sound->IsLooping(SoundManager::kBackgroundMusic)) sound->Stop(SoundManager::kBackgroundMusic);
  if (menuTheme && !sound->IsLooping(SoundManager::kBackgroundMusic)) {
    sound->Play(SoundManager::kBackgroundMusic, true, 1.0f);
    // Coming back from the menus, the next level opens with the long fanfare.
    if (controller) controller->playLevelStartedLong = true;
  }
  if (jukebox && !sound->IsLooping(SoundManager::kJukeboxMusic)) {
    sound->Play(SoundManager::kJukeboxMusic, false, 2.0f);
    if (controller) controller->playLevelStartedLong = false;
  }
  // The jukebox plays its tracks one-shot, so a track is "playing", not looping.
  if (!jukebox && (sound->IsPlaying(SoundManager::kJukeboxMusic) || sound->IsLooping(SoundManager::kJukeboxMusic)))
    sound->Stop(SoundManager::kJukeboxMusic);
}

}  // namespace Fernwick
