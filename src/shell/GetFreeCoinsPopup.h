#pragma once
// "earn_free_coins", offered when the store closes: the free ways to coins, a rewarded video when
// an ad network can show one, and the way back to the store.
#include "shell/Popup.h"

namespace Platform {
class GameObject;
}

namespace Fernwick {

class GetFreeCoinsPopup : public Popup {
 public:
  static constexpr const char* kPlacement = "EARN_COINS";

  // ---- Configuration ----
  Platform::GameObject* watchVideoButton = nullptr;  // shown only while videos can be shown

  void OnShowing(const std::optional<PopupData>& inData) override;
  // Closes the popup and asks for a rewarded video; its coins come with the reward notice.
  void OnWatchVideoClicked();
  // Back to the store (which closes this popup as it opens).
  void OnStoreClicked();
};

}  // namespace Fernwick
