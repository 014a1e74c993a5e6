/*
 * Fills the card's two texts from untyped popup data; a missing entry or one that is not a
 * std::string shows as empty text.
 */
#include "app/LocalPurchasePopup.h"

#include <string>

#include "platform/Text.h"

namespace Quill {

void LocalPurchasePopup::OnShowing(const std::optional<Fernwick::PopupData>& inData) {
  auto text = [&](size_t i) {
    if (!inData || inData->size() <= i) return std::string();
    const auto* value = std::any_cast<std::string>(&(*inData)[i]);
    return value ? *value : std::string();
  };
  if (productText) productText->SetText(text(0));
  if (priceText) priceText->SetText(text(1));
}

}  // namespace Quill
