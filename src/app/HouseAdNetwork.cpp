/*
 * Runs one advertisement card at a time as a small state machine: showing_ holds the kind,
 * elapsed_ and videoComplete_ its progress. Open fills the card and resets the clock, OnUpdate
 * moves the countdown or the bar and switches the buttons, and Close or Skip ends the showing
 * through Finish. An interstitial has to be loaded before each showing, while a rewarded video
 * needs only stock and no card on screen. The banner stands outside this state but takes its text
 * from the same rotation of promos.
 */
#include "app/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace Quill {

namespace {
void Info(const std::string& text) { Platform::Log::Info("[HouseAds] " + text); }
}  // namespace

void HouseAdNetwork::Init(const std::string& appKey) {
  Info(stocked ? "Ready with the game's own advertisements (app key " + appKey + ")"
               : "No advertisements to show (--ads none)");
}

// Nothing is fetched, so readiness is immediate. ShowInterstitial uses the flag up, and another
// load is needed before the next one.
void HouseAdNetwork::LoadInterstitial() { interstitialReady_ = stocked; }

HousePromo HouseAdNetwork::NextPromo() {
  std::vector<HousePromo> all = promos ? promos() : std::vector<HousePromo>{};
  if (all.empty())
    return {"QUILLMERE", "Words from all over the world.", "", "", "Quillmere: words from all over the world"};
  // The counter runs on while the list may change size between calls, so the remainder is taken
  // against the current size: counter 5 with 3 promos picks index 2.
  return all[nextPromo_++ % all.size()];
}

void HouseAdNetwork::Open(Showing kind, const std::string& placement) {
  HousePromo promo = NextPromo();
  if (picture) picture->SetSprite(promo.sprite);
  if (icon) {
    icon->gameObject()->SetActive(!promo.icon.empty());
    icon->SetSprite(promo.icon);
  }
  if (titleText) titleText->SetText(promo.title);
  if (bodyText) bodyText->SetText(promo.body);
  if (kindText) kindText->SetText(kind == Showing::RewardedVideo ? "REWARDED VIDEO" : "ADVERTISEMENT");
  showing_ = kind;
  placement_ = placement;
  elapsed_ = 0;
  videoComplete_ = false;
  if (closeButton) closeButton->SetActive(false);
  if (skipButton) skipButton->SetActive(kind == Showing::RewardedVideo);
  if (progressBar) progressBar->SetActive(kind == Showing::RewardedVideo);
  SetProgress(0);
  // A step of zero seconds sets the countdown and buttons before the card appears, so nothing from
  // the previous showing is seen. It has to follow the assignment of showing_, as OnUpdate returns
  // at once on None.
  OnUpdate(0);
  if (card) card->SetActive(true);
}

void HouseAdNetwork::ShowInterstitial(const std::string& placement) {
  if (!interstitialReady_ || showing_ != Showing::None) {
    Info("No interstitial is loaded for " + placement);
    return;
  }
  interstitialReady_ = false;
  Open(Showing::Interstitial, placement);
}

void HouseAdNetwork::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable()) {
    Info("No rewarded video is available for " + placement);
    return;
  }
  Open(Showing::RewardedVideo, placement);
}

void HouseAdNetwork::OnUpdate(float dt) {
  if (showing_ == Showing::None) return;
  // A pause stops only the clock, so time spent in the background does not count towards closing
  // or the reward.
  if (!paused_) elapsed_ += dt;
  if (showing_ == Showing::Interstitial) {
    bool closable = elapsed_ >= closeDelay;
    if (closeButton) closeButton->SetActive(closable);
    if (countdownText) {
      countdownText->gameObject()->SetActive(!closable);
      // Rounding up keeps the count from reaching 0 while the wait lasts: with a delay of 3, 0.5 s
      // elapsed shows 3 and 2.2 s shows 1.
      countdownText->SetText("Close in " + std::to_string(int(std::ceil(closeDelay - elapsed_))));
    }
    return;
  }
  if (videoComplete_) return;
  // A length of zero counts as a full bar, which avoids the division, and the video completes in
  // this same call.
  SetProgress(videoLength > 0 ? elapsed_ / videoLength : 1);
  if (elapsed_ >= videoLength) {
    videoComplete_ = true;
    if (skipButton) skipButton->SetActive(false);
    if (closeButton) closeButton->SetActive(true);
    if (countdownText) countdownText->SetText("Reward earned!");
  } else if (countdownText) {
    countdownText->gameObject()->SetActive(true);
    countdownText->SetText("Reward in " + std::to_string(int(std::ceil(videoLength - elapsed_))) + " s");
  }
}

void HouseAdNetwork::SetProgress(float fraction) {
  if (!progressFill) return;
  auto scale = progressFill->rect().localScale();
  scale.x = std::clamp(fraction, 0.0f, 1.0f);
  progressFill->rect().SetLocalScale(scale);
}

void HouseAdNetwork::Finish() {
  if (card) card->SetActive(false);
  showing_ = Showing::None;
}

void HouseAdNetwork::Close() {
  Showing was = showing_;
  bool rewarded = was == Showing::RewardedVideo && videoComplete_;
  // These two checks repeat the conditions for showing the close button, because TakeBackKey can
  // call Close while the button is hidden.
  if (was == Showing::Interstitial && elapsed_ < closeDelay) return;
  if (was == Showing::RewardedVideo && !videoComplete_) return;
  // Copied because a handler may show another advertisement, and Open would then overwrite
  // placement_ during the notice.
  std::string placement = placement_;
  Finish();
  // The notices go out once the card is gone, so what they open is seen.
  if (was == Showing::Interstitial) InterstitialClosed.Raise();
  if (rewarded) RewardedVideoRewarded.Raise(placement);
}

bool HouseAdNetwork::TakeBackKey() {
  switch (showing_) {
    case Showing::None:
      return false;
    case Showing::Interstitial:
      Close();
      return true;  // does nothing while counting down
    case Showing::RewardedVideo:
      if (videoComplete_)
        Close();
      else
        Skip();
      return true;
  }
  return false;
}

void HouseAdNetwork::Skip() {
  // A completed video can no longer be skipped, so a late call cannot throw away the earned
  // reward.
  if (showing_ != Showing::RewardedVideo || videoComplete_) return;
  Info("The video for " + placement_ + " was skipped: no reward");
  Finish();
}

void HouseAdNetwork::DisplayBanner() {
  if (!stocked || !banner) return;
  if (bannerText) bannerText->SetText(NextPromo().bannerText);
  banner->SetActive(true);
}

void HouseAdNetwork::HideBanner() {
  if (banner) banner->SetActive(false);
}

bool HouseAdNetwork::BannerShown() const { return banner && banner->activeSelf(); }

void HouseAdNetwork::SetConsent(bool personalized) {
  Platform::KeyValueStore::Instance().SetInt(kConsentKey, personalized ? 1 : 0);
}

// With no stored choice the default 0 reads as not personalized.
bool HouseAdNetwork::Personalized() const { return Platform::KeyValueStore::Instance().GetInt(kConsentKey, 0) == 1; }

}  // namespace Quill
