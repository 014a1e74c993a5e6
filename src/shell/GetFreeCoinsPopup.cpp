/*
 * Offers a rewarded video or a return to the store. Availability decides only whether the button
 * appears on showing, so the click handler checks again that the ads manager exists before asking
 * it.
 */
#include "shell/GetFreeCoinsPopup.h"

#include "platform/GameObject.h"
#include "services/AdsManager.h"
#include "shell/PopupManager.h"

namespace Fernwick {

void GetFreeCoinsPopup::OnShowing(const std::optional<PopupData>&) {
  // A button that could only fail is not offered.
  if (watchVideoButton) watchVideoButton->SetActive(AdsManager::instance && AdsManager::instance->CanShowRewardedAd());
}

void GetFreeCoinsPopup::OnWatchVideoClicked() {
  Hide(false);
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd(kPlacement);
}

void GetFreeCoinsPopup::OnStoreClicked() {
  if (auto* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr) popups->Show("store");
}

}  // namespace Fernwick
