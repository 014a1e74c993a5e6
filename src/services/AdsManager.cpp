#include "services/AdsManager.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"

using Platform::KeyValueStore;

bool AdsManager::adsEnabled() const { return KeyValueStore::Instance().GetInt("AdsDisabled", 0) == 0; }

void AdsManager::ShowInterstitialAd(const std::string& placement) {
  if (!adsEnabled()) {
    Platform::Log::Info("Ads are disabled. Interstitial ad was not shown.");
    return;
  }
  shownInterstitials.push_back(placement);
}

void AdsManager::ShowRewardedAd(const std::string& placement) { shownRewardedAds.push_back(placement); }

void AdsManager::ShowBannerAd() {}

void AdsManager::RemoveAds() {
  KeyValueStore::Instance().SetInt("AdsDisabled", 1);
  KeyValueStore::Instance().Flush();
}

void AdsManager::EnableAds() {
  KeyValueStore::Instance().SetInt("AdsDisabled", 0);
  KeyValueStore::Instance().Flush();
}
