#pragma once
// What an ad network SDK gives the game: initialise with the app's key, load and show
// interstitials, show rewarded videos by placement, display a banner, pass the player's
// consent, track the network state, hear of pauses, and tell the game when a rewarded video was
// watched to its reward and when an interstitial was closed. Notices are raised on the main
// loop: a network whose SDK calls back on its own threads posts them there first.
//
// The desktop build's network draws "house" advertisements of the game's own (src/app); on
// Android the mobile ad SDK sits behind this same interface.
#include <string>

#include "platform/Event.h"

namespace Platform {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Init(const std::string& appKey) = 0;  // starts the network with the app's key
  virtual void LoadInterstitial() = 0;               // fetches the next interstitial
  virtual bool IsInterstitialReady() const = 0;      // one is loaded and can be shown now
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;  // one can be shown now
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual void DisplayBanner() = 0;  // shows the banner
  virtual void HideBanner() = 0;
  // true: personalised advertisements; false: non-personalised only.
  virtual void SetConsent(bool personalized) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;  // whether the SDK watches the connection itself
  virtual void OnApplicationPause(bool paused) = 0;      // the app went to the background or came back

  // A rewarded video of this placement was watched to its reward.
  Event<const std::string&> RewardedVideoRewarded;
  Event<> InterstitialClosed;  // the player closed an interstitial
};

}  // namespace Platform
