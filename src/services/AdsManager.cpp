/*
 * Runs the game's ads over an ad network that may be absent, which is why calls on it sit behind a
 * null check. Creation initialises the network and start loads the first interstitial, then
 * settles consent. While the component is enabled, two network events drive the rest: a closed
 * interstitial loads the next one, and a watched video is paid by its placement. The ads-removed
 * switch and the consent flag live in the key-value store, so they outlast a restart.
 */
#include "services/AdsManager.h"

#include "game/GameController.h"
#include "platform/AdNetwork.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"

using Platform::KeyValueStore;

namespace {
// The on-screen diagnostic lines, under the component's name.
void Diagnostic(const std::string& text) { Platform::Log::Info("[AdsManager] " + text); }

// Gives null while no popup manager exists, so callers test the result before showing anything.
Fernwick::PopupManager* Popups() {
  return Fernwick::PopupManager::Exists() ? Fernwick::PopupManager::Instance() : nullptr;
}
}  // namespace

// Both the length and each character must fit: "12ab34cd" passes, while "12AB34CD" fails at its
// first capital and an empty key fails on length.
bool AdsManager::IsValidAppKey(const std::string& key) {
  if (key.size() != 8) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void AdsManager::OnCreate() {
  TakeInstance();
  // A malformed key is only reported; Init still receives it as configured.
  if (!IsValidAppKey(appKey))
    Platform::Log::Error("[AdsManager] The app key \"" + appKey + "\" is not 8 lower-case hexadecimal characters");
  if (network) network->Init(appKey);
}

void AdsManager::OnStart() {
  if (network) {
    network->LoadInterstitial();
    network->ShouldTrackNetworkState(true);
  }
  DecideConsent();
}

void AdsManager::OnEnable() {
  if (!network) return;
  // The ids are kept because OnDisable needs them to remove these handlers. Both handlers capture
  // this component, so they must not stay registered after it is gone.
  rewardedHandler_ =
      network->RewardedVideoRewarded.Add([this](const std::string& placement) { RewardedAdWatched(placement); });
  closedHandler_ = network->InterstitialClosed.Add([this] { InterstitialAdClosed(); });
}

void AdsManager::OnDisable() {
  if (!network) return;
  network->RewardedVideoRewarded.Remove(rewardedHandler_);
  network->InterstitialClosed.Remove(closedHandler_);
}

void AdsManager::OnPause(bool paused) {
  if (network) network->OnApplicationPause(paused);
}

void AdsManager::OnDestroy() { ReleaseInstance(); }

void AdsManager::DecideConsent() {
  auto& prefs = KeyValueStore::Instance();
  // A missing key reads as 0, meaning not decided yet. Once 1 is stored below, later starts leave
  // here and neither set consent nor show the popup.
  if (prefs.GetInt("adConsentAsked", 0) != 0) return;
  // Non-personalised until a player in Europe says otherwise in the popup.
  if (Platform::Clock::TimeZoneId().find("Europe") != std::string::npos) {
    if (network) network->SetConsent(false);
    if (auto* popups = Popups()) popups->Show(kConsentPopupId);
  } else if (network) {
    network->SetConsent(true);
  }
  prefs.SetInt("adConsentAsked", 1);
  prefs.Flush();
}

// Read from the store at each call, so RemoveAds and EnableAds take effect on the next request. A
// missing key reads as 0, which means ads are on.
bool AdsManager::adsEnabled() const { return KeyValueStore::Instance().GetInt("AdsDisabled", 0) == 0; }

bool AdsManager::CanShowRewardedAd() const { return network && network->IsRewardedVideoAvailable(); }

void AdsManager::ShowInterstitialAd(const std::string& placement) {
  if (!adsEnabled()) {
    Diagnostic("Ads are disabled. Interstitial ad was not shown.");
    return;
  }
  // Recorded before the network is asked, so the list holds requests that passed the switch,
  // whether or not an ad was ready.
  shownInterstitials.push_back(placement);
  Diagnostic("Showing an interstitial ad...");
  if (network && network->IsInterstitialReady()) network->ShowInterstitial(placement);
  Diagnostic("Interstitial ad shown.");
}

void AdsManager::ShowRewardedAd(const std::string& placement) {
  shownRewardedAds.push_back(placement);
  Diagnostic("Showing a rewarded ad...");
  if (!CanShowRewardedAd()) {
    // Nothing can play a video: say so instead of leaving the tap unanswered.
    Diagnostic("No rewarded video is ready for " + placement);
    if (auto* popups = Popups()) popups->Show(kNoVideoPopupId);
    return;
  }
  // The network needs no null check here: CanShowRewardedAd was true, which already requires one.
  network->ShowRewardedVideo(placement);
  Diagnostic("Rewarded ad shown.");
}

void AdsManager::ShowBannerAd() {
  if (!adsEnabled()) {
    Diagnostic("Ads are disabled. Banner ad was not shown.");
    return;
  }
  Diagnostic("Showing a banner ad...");
  if (network) network->DisplayBanner();
  Diagnostic("Banner ad shown.");
}

void AdsManager::HideBannerAd() {
  if (network) network->HideBanner();
}

void AdsManager::RemoveAds() {
  KeyValueStore::Instance().SetInt("AdsDisabled", 1);
  KeyValueStore::Instance().Flush();
  // A banner on screen goes now, not at the next screen.
  HideBannerAd();
}

void AdsManager::EnableAds() {
  KeyValueStore::Instance().SetInt("AdsDisabled", 0);
  KeyValueStore::Instance().Flush();
}

void AdsManager::SetConsentPersonalized() {
  if (network) network->SetConsent(true);
}

void AdsManager::SetConsentNonPersonalized() {
  if (network) network->SetConsent(false);
}

void AdsManager::InterstitialAdClosed() {
  // OnStart loads only the first interstitial; each later one is requested here, when the previous
  // one closes.
  if (network) network->LoadInterstitial();
  auto& prefs = KeyValueStore::Instance();
  prefs.SetInt("interstitialsShown", prefs.GetInt("interstitialsShown", 0) + 1);
  prefs.Flush();
}

void AdsManager::RewardedAdWatched(const std::string& placement) {
  if (placement != "GET_COINS" && placement != "EARN_COINS") {
    // Looked up with find rather than the index operator, so a placement nobody bound does not
    // gain an empty entry.
    auto bound = placementRewards_.find(placement);
    if (bound == placementRewards_.end() || bound->second.Empty()) {
      Platform::Log::Warning("[AdsManager] A rewarded video of placement \"" + placement + "\" grants nothing");
      return;
    }
    bound->second.Raise();
    return;
  }
  auto* game = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (!game) return;
  auto* popups = Popups();
  // Without the reward popup there is nothing to show the payout, so the coins are given directly.
  // The return keeps the same video from being paid a second time below.
  if (!popups || !popups->GetPopupById(kRewardPopupId)) {
    game->GiveCoinsIAP(kRewardedCoins);
    return;
  }
  // Paid now, shown when the popup closes: the display counts up as the flying coins land.
  int before = game->Coins();
  // The balance is read on both sides of the payment. With 120 coins held and 50 added, the popup
  // receives 50, 120 and 170.
  game->GiveCoins(kRewardedCoins, false);
  popups->Show(kRewardPopupId, Fernwick::PopupData{kRewardedCoins, before, game->Coins()});
}
