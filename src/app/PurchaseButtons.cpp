/*
 * Puts an IAPButton and an IAPButtonRewards on the same object, fills both from the offer and
 * returns the IAPButton.
 */
#include "app/PurchaseButtons.h"

#include "platform/GameObject.h"
#include "services/AdsManager.h"
#include "services/IAPButton.h"
#include "services/IAPButtonRewards.h"

namespace Quill {

IAPButton* MakePurchaseButton(Platform::GameObject* button, Platform::Text* priceText, const StoreOffer& offer,
                              Platform::PurchaseStore* store) {
  auto* iap = button->AddComponent<IAPButton>();
  iap->productId = offer.product.id;
  iap->store = store;
  iap->priceText = priceText;
  auto* rewards = button->AddComponent<IAPButtonRewards>();
  rewards->coins = offer.coins;
  rewards->hints = offer.hints;
  rewards->picks = offer.picks;
  rewards->multiHints = offer.multiHints;
  rewards->multiPicks = offer.multiPicks;
  // The handler looks up AdsManager::instance when the purchase completes, so the manager need not
  // exist yet while the button is made.
  if (offer.removesAds)
    iap->onPurchaseComplete.Add([](const Platform::StoreProduct&) {
      if (AdsManager::instance) AdsManager::instance->RemoveAds();
    });
  return iap;
}

}  // namespace Quill
