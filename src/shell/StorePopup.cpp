/*
 * Prepares the store each time it shows and handles how a purchase ends: success closes it and
 * hands over to another popup, failure leaves it open with a line of text.
 */
#include "shell/StorePopup.h"

#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PurchaseStore.h"
#include "platform/Text.h"
#include "shell/PopupManager.h"
#include "support/UAnimator.h"

namespace Fernwick {

namespace {
PopupManager* Popups() { return PopupManager::Exists() ? PopupManager::Instance() : nullptr; }

// Empty without a controller, an active level or a category on that level; OnShowing then falls
// back to homeSprite.
std::string ActiveCategoryBackground() {
  if (!Tessary::GameController::Exists()) return {};
  const auto& level = Tessary::GameController::Instance()->CurrentActiveLevel();
  return level && level->categoryInfo ? level->categoryInfo->background : std::string();
}
}  // namespace

void StorePopup::OnShowing(const std::optional<PopupData>&) {
  if (auto* popups = Popups(); popups && popups->IsPopupActive("earn_free_coins")) popups->Hide("earn_free_coins");
  if (backgroundImage) {
    std::string category = ActiveCategoryBackground();
    backgroundImage->SetSprite(category.empty() ? homeSprite : category);
  }
  // Hides the line a failed purchase may have left from an earlier opening.
  if (noticeText) noticeText->gameObject()->SetActive(false);
  if (shopItemAnimator) shopItemAnimator->Play();
}

void StorePopup::OnProductPurchases(const std::string& productId) {
  Platform::Log::Info("[Store] Purchase of " + productId + " completed");
  Hide(false);
  if (auto* popups = Popups()) popups->Show("product_purchased");
}

void StorePopup::OnPurchaseFailed(const std::string& reason) {
  // A cancelled purchase returns before the notice is touched, so a message already showing stays.
  if (!noticeText || reason == Platform::PurchaseStore::kCancelled) return;
  noticeText->SetText("The purchase did not go through (" + reason + ").");
  noticeText->gameObject()->SetActive(true);
}

}  // namespace Fernwick
