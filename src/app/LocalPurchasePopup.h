#pragma once
// The local store's confirmation card ("local_purchase"): what is bought and for how much, and
// plainly that this is a local test purchase where no money changes hands. Its input data is
// [title, price]; it closes with the action "buy" (PurchaseConfirmButton) or cancelled
// (PurchaseCancelButton, the cross, the back key).
#include "shell/Popup.h"

namespace Platform {
class Text;
}

namespace Quill {

class LocalPurchasePopup : public Fernwick::Popup {
 public:
  static constexpr const char* kId = "local_purchase";
  static constexpr const char* kBuy = "buy";

  Platform::Text* productText = nullptr;
  Platform::Text* priceText = nullptr;

  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;
};

}  // namespace Quill
