#pragma once
// The daily gift ("daily_reward"): a closed box that opens on the collect button with one
// random utility charge, then offers to double it for a rewarded video ("DOUBLE_DAILY"); it
// closes itself 30 seconds after the first grant, or after the doubled one's animation.
#include <string>
#include <utility>
#include <vector>

#include "platform/Prefab.h"
#include "platform/StaticInstance.h"
#include "platform/TweenService.h"
#include "shell/Popup.h"
#include "shell/UIAnimation.h"
#include "support/SerializedDictionaryKinds.h"

namespace Platform {
class Button;
class GameObject;
class Text;
}  // namespace Platform

class DailyManager;

class DailyRewardPopup : public Fernwick::Popup, public Platform::StaticInstance<DailyRewardPopup> {
 public:
  static constexpr const char* kDoublePlacement = "DOUBLE_DAILY";
  static constexpr float kAutoCloseSeconds = 30;
  static constexpr int kDrawnRewards = 3;  // only the first three templates are ever drawn

  // ---- Configuration ----
  DailyManager* manager = nullptr;
  Platform::GameObject* particleOrigin = nullptr;  // the reward objects are made under it
  RewardTemplateDict rewardTemplates;              // reward key -> display, in this order
  std::vector<Platform::Button*> buttons;          // the collect button(s)
  Platform::Text* collectButtonText = nullptr;
  Platform::GameObject* adsIcon = nullptr;  // shown with the doubling offer
  // Each plays with every animation of its object that shares its id.
  Fernwick::UIAnimation* closedOut = nullptr;  // hides the closed box
  Fernwick::UIAnimation* openIn = nullptr;     // shows the open box; its duration times the rest
  float particleSpawnDelay = 0.2f;
  float doubleDelay = 3;

  // ---- State ----
  std::pair<std::string, Platform::Prefab> cachedReward;
  bool dailyRewardClaimed = false;
  Platform::TweenId hideId = 0;  // the pending automatic close; 0 when none
  std::vector<Platform::GameObject*> rewardObjects;

  // Run by the popup manager at its creation, while the popup is still hidden.
  void Initialize() override;
  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;
  void OnHiding() override;
  // The collect button: the first press grants the reward, later ones ask for the video.
  void DailyRewardPressed();
  // A "DOUBLE_DAILY" video was watched to its reward.
  void DoubleDaily();

  void GrantReward();
  void AnimateBoxes();
  void SpawnParticles();

 protected:
  void OnDestroy() override;

 private:
  // Draws `cachedReward` from the first three templates; false when there are none.
  bool DrawReward();
  void SetButtonsInteractable(bool interactable);
  void ShowDoublingOffer();
  void CancelAutoClose();
  Platform::TweenService& Tweens();
};
