/*
 * Drives the daily gift from the first press to closing. A press draws a reward from the
 * templates, grants it, tells the manager and starts the box animation, whose last delayed step
 * turns the same button into the doubling offer. A further press asks for a video, and DoubleDaily
 * then draws, grants and animates once more before closing the popup. The steps share
 * cachedReward, dailyRewardClaimed and hideId, so their order matters.
 */
#include "services/DailyRewardPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "services/DailyManager.h"
#include "shell/SoundManager.h"

namespace {

void PlayEffect(const char* id) {
  if (Fernwick::SoundManager::Exists()) Fernwick::SoundManager::Instance()->Play(id);
}

// Plays `animation` with the other animations of its object that share its id.
void PlayGroup(Fernwick::UIAnimation* animation) {
  if (!animation) return;
  if (animation->id.empty())
    animation->Play();
  else
    Fernwick::UIAnimation::PlayAllById(animation->gameObject(), animation->id);
}

bool IsRewardKey(const std::string& key) {
  return key == "hint" || key == "pick" || key == "multi_hint" || key == "multi_pick";
}

}  // namespace

void DailyRewardPopup::Initialize() { TakeInstance(); }

void DailyRewardPopup::OnDestroy() { ReleaseInstance(); }

Platform::TweenService& DailyRewardPopup::Tweens() { return scene().Service<Platform::TweenService>(); }

void DailyRewardPopup::OnShowing(const std::optional<Fernwick::PopupData>&) { PlayEffect("daily-reward-opened"); }

void DailyRewardPopup::OnHiding() {
  // A close still pending (the popup was closed by hand) must not close a later showing.
  CancelAutoClose();
  Popup::OnHiding();
}

void DailyRewardPopup::SetButtonsInteractable(bool interactable) {
  for (auto* button : buttons)
    if (button) button->interactable = interactable;
}

void DailyRewardPopup::CancelAutoClose() {
  // An id of 0 means no close is pending, so this can be called at any time.
  if (hideId) Tweens().Cancel(hideId);
  hideId = 0;
}

bool DailyRewardPopup::DrawReward() {
  // With fewer than three templates the error is logged, but the draw still goes ahead among those
  // present. Only an empty dictionary makes it fail.
  const int drawable = std::min(int(rewardTemplates.Size()), kDrawnRewards);
  if (drawable < kDrawnRewards)
    Platform::Log::Error("[DailyRewardPopup] " + std::to_string(rewardTemplates.Size()) +
                         " reward templates; the daily reward needs " + std::to_string(kDrawnRewards));
  if (drawable == 0) return false;
  const int index = Platform::Random::Range(0, drawable);
  auto it = rewardTemplates.begin() + index;
  cachedReward = {it->first, it->second};
  return true;
}

void DailyRewardPopup::DailyRewardPressed() {
  // Taps stay off until ShowDoublingOffer turns them on again, so a quick second tap cannot act
  // while the box is still opening.
  SetButtonsInteractable(false);
  if (dailyRewardClaimed) {
    // The button is now the doubling offer: the video pays through DoubleDaily, or nothing
    // happens and the pending close still runs.
    if (AdsManager::instance)
      AdsManager::instance->ShowRewardedAd(kDoublePlacement);
    else
      Platform::Log::Warning("[DailyRewardPopup] No ads component: the reward cannot be doubled");
    return;
  }
  // A failed draw clears the pair. Its empty key matches no reward, so nothing is given and no
  // reward object is built.
  if (!DrawReward()) cachedReward = {};
  GrantReward();
  if (manager) manager->OnDailyRewarded();
  // Must run before dailyRewardClaimed is set: AnimateBoxes reads the flag to choose between
  // offering the doubling and closing.
  AnimateBoxes();
  dailyRewardClaimed = true;
  CancelAutoClose();
  hideId = Tweens().DelayedCall(
      kAutoCloseSeconds,
      [this] {
        // The call has fired, so its id is dropped before hiding and CancelAutoClose has nothing
        // stale to cancel.
        hideId = 0;
        Hide(true);
      },
      gameObject());
}

void DailyRewardPopup::DoubleDaily() {
  // The close left from the first grant could fall in the middle of this second animation, which
  // ends by closing the popup itself.
  CancelAutoClose();
  // This is a fresh draw, not a copy of the first: a hint may be followed by a pick.
  if (!DrawReward()) cachedReward = {};
  GrantReward();
  AnimateBoxes();
}

void DailyRewardPopup::GrantReward() {
  auto* game = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  const std::string& key = cachedReward.first;
  if (game) {
    if (key == "hint")
      game->GiveHints(1);
    else if (key == "pick")
      game->GivePicks(1);
    else if (key == "multi_hint")
      game->GiveMultiHints(1);
    else if (key == "multi_pick")
      game->GiveMultiPicks(1);
  }
  PlayEffect("daily-reward-collected");
}

void DailyRewardPopup::AnimateBoxes() {
  PlayGroup(closedOut);
  PlayGroup(openIn);
  // Captured by value for the delayed call, because by the time that runs the press has already
  // set dailyRewardClaimed.
  const bool firstGrant = !dailyRewardClaimed;
  // Both delays count from now. If openIn lasts 0.5 s, the default settings spawn the reward at
  // 0.7 s and make the offer, or close, at 3.7 s.
  const float opened = (openIn ? openIn->duration : 0) + particleSpawnDelay;
  auto& tweens = Tweens();
  tweens.DelayedCall(
      opened,
      [this] {
        SpawnParticles();
        // SpawnParticles adds one object per grant, so the first grant alone leaves a single
        // object and these label animations wait for the second.
        if (rewardObjects.size() >= 2) {
          Fernwick::UIAnimation::PlayAllById(rewardObjects[0], "1x");
          Fernwick::UIAnimation::PlayAllById(rewardObjects[1], "2x");
        }
      },
      gameObject());
  tweens.DelayedCall(
      opened + doubleDelay,
      [this, firstGrant] {
        if (firstGrant)
          ShowDoublingOffer();
        else
          Hide(true);
      },
      gameObject());
}

void DailyRewardPopup::ShowDoublingOffer() {
  if (collectButtonText) {
    collectButtonText->SetText("2X Reward!");
    collectButtonText->fontSize = 50;
    collectButtonText->maxFontSize = 50;
  }
  if (adsIcon) adsIcon->SetActive(true);
  SetButtonsInteractable(true);
}

void DailyRewardPopup::SpawnParticles() {
  // An empty or unknown key stops here, before its prefab is built.
  if (!IsRewardKey(cachedReward.first) || !particleOrigin) return;
  // Only objects that were really built are stored, so the animations above can use the entries
  // without a null check.
  if (Platform::GameObject* object = cachedReward.second.Build(particleOrigin)) rewardObjects.push_back(object);
}
