#include "services/AdsManager.h"

#include "game/GameController.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "services/DailyRewardPopup.h"
#include "shell/PopupManager.h"

using Platform::KeyValueStore;

bool AdsManager::adsEnabled() const { return KeyValueStore::Instance().GetInt("AdsDisabled", 0) == 0; }

void AdsManager::ShowInterstitialAd(const std::string& placement) {
  if (!adsEnabled()) {
    Platform::Log::Info("Ads are disabled. Interstitial ad was not shown.");
    return;
  }
  shownInterstitials.push_back(placement);
}

void AdsManager::ShowRewardedAd(const std::string& placement) {
  shownRewardedAds.push_back(placement);
  if (CanShowRewardedAd()) return;
  // Nothing can play a video: say so instead of leaving the tap unanswered.
  Platform::Log::Info("[AdsManager] No rewarded video is ready for " + placement);
  if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show(kNoVideoPopupId);
}

void AdsManager::ShowBannerAd() {}

void AdsManager::RemoveAds() {
  KeyValueStore::Instance().SetInt("AdsDisabled", 1);
  KeyValueStore::Instance().Flush();
}

void AdsManager::EnableAds() {
  KeyValueStore::Instance().SetInt("AdsDisabled", 0);
  KeyValueStore::Instance().Flush();
}

void AdsManager::RewardedAdWatched(const std::string& placement) {
  if (placement == DailyRewardPopup::kDoublePlacement) {
    if (DailyRewardPopup::instance) DailyRewardPopup::instance->DoubleDaily();
    return;
  }
  if (placement != "GET_COINS" && placement != "EARN_COINS") return;
  auto* game = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (!game) return;
  auto* popups = Fernwick::PopupManager::Exists() ? Fernwick::PopupManager::Instance() : nullptr;
  if (!popups || !popups->GetPopupById(kRewardPopupId)) {
    game->GiveCoinsIAP(kRewardedCoins);
    return;
  }
  // Paid now, shown when the popup closes: the display counts up as the flying coins land.
  int before = game->Coins();
  game->GiveCoins(kRewardedCoins, false);
  popups->Show(kRewardPopupId, Fernwick::PopupData{kRewardedCoins, before, game->Coins()});
}
