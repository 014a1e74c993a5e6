#pragma once
// The desktop's ad network: "house" advertisements the game draws itself, for its own
// destinations, the daily puzzle and the store, so that every advertisement path of the game
// can be played honestly without a third-party SDK.
//   interstitial  a full-screen card; its close button (AdCloseButton) appears after a short
//                 countdown; closing it sends the interstitial-closed notice
//   rewarded      the same card with a progress bar and a skip button (AdSkipButton); once the
//                 bar is full the close button appears, and closing sends the reward notice for
//                 the placement; a skipped video sends none
//   banner        a strip at the foot of the game screen
// `stocked` false (--ads none) makes it a network with nothing ready, so the game's
// "not available" paths can be played too. The consent choice is kept under "adPersonalized".
#include <functional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Quill {

// What one house advertisement shows.
struct HousePromo {
  std::string title;
  std::string body;
  std::string sprite;      // the card's picture
  std::string icon;        // drawn large over the picture
  std::string bannerText;  // the one line the banner shows
};

class HouseAdNetwork : public Platform::Component, public Platform::AdNetwork {
 public:
  static constexpr const char* kConsentKey = "adPersonalized";
  enum class Showing { None, Interstitial, RewardedVideo };

  // ---- Configuration ----
  bool stocked = true;
  float closeDelay = 3;                             // seconds before an interstitial can be closed
  float videoLength = 12;                           // seconds a rewarded video runs
  std::function<std::vector<HousePromo>()> promos;  // asked at each show (the catalogue may change)
  Platform::GameObject* card = nullptr;
  Platform::Image* picture = nullptr;
  Platform::Image* icon = nullptr;
  Platform::Text* kindText = nullptr;  // "ADVERTISEMENT" or "REWARDED VIDEO"
  Platform::Text* titleText = nullptr;
  Platform::Text* bodyText = nullptr;
  Platform::Text* countdownText = nullptr;
  Platform::GameObject* closeButton = nullptr;
  Platform::GameObject* skipButton = nullptr;
  Platform::GameObject* progressBar = nullptr;
  Platform::GameObject* progressFill = nullptr;  // scaled across from its left edge
  Platform::GameObject* banner = nullptr;
  Platform::Text* bannerText = nullptr;

  // ---- AdNetwork ----
  void Init(const std::string& appKey) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return stocked && showing_ == Showing::None; }
  void ShowRewardedVideo(const std::string& placement) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void SetConsent(bool personalized) override;
  void ShouldTrackNetworkState(bool track) override {}
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  // The card's buttons.
  void Close();
  void Skip();

  Showing showing() const { return showing_; }
  // The back key while a card shows: a finished card closes, a playing video is skipped, and an
  // interstitial still counting down keeps the key (the screen below must not act). False when no
  // card shows.
  bool TakeBackKey();
  bool BannerShown() const;
  bool Personalized() const;

 protected:
  void OnUpdate(float dt) override;

 private:
  HousePromo NextPromo();
  void Open(Showing kind, const std::string& placement);
  void Finish();
  void SetProgress(float fraction);

  bool interstitialReady_ = false;
  bool paused_ = false;
  bool videoComplete_ = false;
  Showing showing_ = Showing::None;
  std::string placement_;
  float elapsed_ = 0;
  std::size_t nextPromo_ = 0;
};

}  // namespace Quill
