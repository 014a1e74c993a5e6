#pragma once
// The coin store ("store"): the destination's picture behind the offers, the offers popping in,
// and the hand-over to "product_purchased" when a purchase completes. Opening it closes the
// free-coins popup that closing it offered.
#include <string>

#include "shell/Popup.h"

class UAnimator;

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Fernwick {

class StorePopup : public Popup {
 public:
  // ---- Configuration ----
  Platform::Image* backgroundImage = nullptr;
  std::string homeSprite;                 // shown when no level is active
  UAnimator* shopItemAnimator = nullptr;  // brings the offers in
  Platform::Text* noticeText = nullptr;   // a line under the offers for what the store has to say

  void OnShowing(const std::optional<PopupData>& inData) override;
  // A store purchase completed: the store closes and the thank-you popup opens.
  void OnProductPurchases(const std::string& productId);
  // A purchase did not go through: the store says why, unless the player called it off.
  void OnPurchaseFailed(const std::string& reason);
};

}  // namespace Fernwick
