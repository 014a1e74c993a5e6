#pragma once
// Shows the coins a watched rewarded video paid, and flies them into the coin display when it
// closes (however it closes). Opened with [coins rewarded, balance before, balance after]; the
// balance already holds the coins, the display catches up as the coins land.
#include "shell/Popup.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Fernwick {

class RewardAdGrantedPopup : public Popup {
 public:
  static constexpr int kFlyingCoins = 5;

  // ---- Configuration ----
  Platform::Text* coinsRewardedText = nullptr;
  Platform::GameObject* coinMarker = nullptr;  // where the coins fly from

  // ---- From the opener ----
  int coinsRewarded = 0;
  int animateFromCoins = 0;
  int animateToCoins = 0;

  void OnClaimButtonClicked() { Hide(false); }

  void OnShowing(const std::optional<PopupData>& inData) override;
  void OnHiding() override;
};

}  // namespace Fernwick
