#pragma once
// Advertisements: interstitials, rewarded videos, the banner and the ads-removed switch.
//
// Minimal first version: no ad network is attached; shows are recorded and the switch lives in
// the key-value store under "AdsDisabled".
#include <string>
#include <vector>

#include "platform/Component.h"

class AdsManager : public Platform::Component {
 public:
  static inline AdsManager* instance = nullptr;

  bool adsEnabled() const;
  void ShowInterstitialAd(const std::string& placement);
  void ShowRewardedAd(const std::string& placement);
  void ShowBannerAd();
  void RemoveAds();
  void EnableAds();

  std::vector<std::string> shownInterstitials;
  std::vector<std::string> shownRewardedAds;

 protected:
  void OnCreate() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
