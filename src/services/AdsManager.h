#pragma once
// Advertisements on the platform's ad network: interstitials, rewarded videos, the banner, the
// player's consent (decided once per install) and the ads-removed switch ("AdsDisabled" in the
// key-value store; it turns interstitials and banners off, never rewarded videos).
//
// A watched rewarded video pays by its placement: "GET_COINS" and "EARN_COINS" 50 coins, shown
// in the popup "reward_ad_granted" that flies them into the coin display; any other placement
// raises the handlers bound to it in PlacementRewarded (the scene binds "DOUBLE_DAILY" to the
// daily reward's doubling); a placement nobody bound grants nothing.
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/StaticInstance.h"

namespace Platform {
class AdNetwork;
}

class AdsManager : public Platform::Component, public Platform::StaticInstance<AdsManager> {
 public:
  static constexpr const char* kRewardPopupId = "reward_ad_granted";
  // Told when a rewarded video is asked for and none can play.
  static constexpr const char* kNoVideoPopupId = "video_unavailable";
  static constexpr const char* kConsentPopupId = "ad_consent";
  static constexpr int kRewardedCoins = 50;

  // ---- Configuration ----
  std::string appKey;                      // the network's key for this app: 8 lower-case hex characters
  Platform::AdNetwork* network = nullptr;  // none: no advertisement is ever ready

  bool adsEnabled() const;
  // Whether a rewarded video could play now (what offers of one are shown by).
  bool CanShowRewardedAd() const;
  void ShowInterstitialAd(const std::string& placement);
  void ShowRewardedAd(const std::string& placement);
  void ShowBannerAd();
  void HideBannerAd();
  void RemoveAds();
  void EnableAds();
  void SetConsentPersonalized();
  void SetConsentNonPersonalized();

  // The network's notices.
  void RewardedAdWatched(const std::string& placement);
  void InterstitialAdClosed();

  // What a watched video of `placement` pays besides the coin placements.
  Platform::Event<>& PlacementRewarded(const std::string& placement) { return placementRewards_[placement]; }

  // Every show asked for, in order (for tests and the state line).
  std::vector<std::string> shownInterstitials;
  std::vector<std::string> shownRewardedAds;

  // Whether `key` has the form an app key must have.
  static bool IsValidAppKey(const std::string& key);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  void DecideConsent();
  std::map<std::string, Platform::Event<>> placementRewards_;
  Platform::HandlerId rewardedHandler_ = 0, closedHandler_ = 0;
};
