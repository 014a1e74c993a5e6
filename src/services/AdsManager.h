#pragma once
// Advertisements: interstitials, rewarded videos, the banner and the ads-removed switch.
//
// Minimal first version: no ad network is attached; shows are recorded and the switch lives in
// the key-value store under "AdsDisabled". A network's reward notice arrives as
// RewardedAdWatched: the 50 coins of "GET_COINS" and "EARN_COINS" are paid at once and shown in
// the popup "reward_ad_granted", which flies them into the coin display; "DOUBLE_DAILY" doubles
// the daily gift.
#include <string>
#include <vector>

#include "platform/Component.h"

class AdsManager : public Platform::Component {
 public:
  static inline AdsManager* instance = nullptr;
  static constexpr const char* kRewardPopupId = "reward_ad_granted";
  // Told when a rewarded video is asked for and none can play.
  static constexpr const char* kNoVideoPopupId = "video_unavailable";
  static constexpr int kRewardedCoins = 50;

  // Whether an ad network is attached that can play a rewarded video (none in this version).
  bool adNetworkAttached = false;
  bool CanShowRewardedAd() const { return adNetworkAttached; }

  bool adsEnabled() const;
  void ShowInterstitialAd(const std::string& placement);
  void ShowRewardedAd(const std::string& placement);
  void ShowBannerAd();
  // The network's notice that a rewarded video was watched to the end, by placement.
  void RewardedAdWatched(const std::string& placement);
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
