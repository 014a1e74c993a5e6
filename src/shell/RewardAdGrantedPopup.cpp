/*
 * Takes the award and both balances when the popup opens and hands them to the coin animation when
 * it closes. coinMarker is switched on at opening and off at closing, and its rectangle is where
 * the flight starts.
 */
#include "shell/RewardAdGrantedPopup.h"

#include <any>
#include <vector>

#include "game/CoinController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Fernwick {

namespace {
bool ReadInts(const std::optional<PopupData>& data, int (&out)[3]) {
  if (!data || data->size() < 3) return false;
  for (int i = 0; i < 3; ++i) {
    // The pointer form of any_cast gives null for another type instead of throwing. The stored
    // type must be exactly int.
    const int* value = std::any_cast<int>(&(*data)[size_t(i)]);
    if (!value) return false;
    out[i] = *value;
  }
  return true;
}
}  // namespace

void RewardAdGrantedPopup::OnShowing(const std::optional<PopupData>& inData) {
  int values[3] = {0, 0, 0};
  if (!ReadInts(inData, values)) {
    // Nothing to count: no coins fly and the display is left alone.
    Platform::Log::Error("[RewardAdGrantedPopup] Opened without [coins rewarded, balance before, balance after]");
  }
  coinsRewarded = values[0];
  animateFromCoins = values[1];
  animateToCoins = values[2];
  if (coinsRewardedText) coinsRewardedText->SetText("x " + std::to_string(coinsRewarded));
  if (coinMarker) coinMarker->SetActive(true);
}

void RewardAdGrantedPopup::OnHiding() {
  Popup::OnHiding();
  auto* coins = Tessary::CoinController::Exists() ? Tessary::CoinController::Instance() : nullptr;
  if (coins && coinMarker && coinsRewarded > 0) {
    // Five coins whatever the amount: each lands with its share of the award.
    std::vector<Platform::RectTransform*> from(kFlyingCoins, &coinMarker->rect());
    coins->AnimateCoins(animateFromCoins, animateToCoins, from);
  }
  // Switched off only after its rectangle has been handed to AnimateCoins.
  if (coinMarker) coinMarker->SetActive(false);
}

}  // namespace Fernwick
