#pragma once
// A store purchase button: a click buys its product from the purchase store, and the store's
// answer to that purchase comes back as onPurchaseComplete or onPurchaseFailed. Only the button
// that started a purchase reports it, so two buttons selling one product (the store and the
// special offer) never grant it twice. Its price label shows the store's price, or "OWNED" for
// a product owned for good (the button then takes no taps).
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PurchaseStore.h"

namespace Platform {
class Text;
}

class IAPButton : public Platform::Component {
 public:
  // ---- Configuration ----
  std::string productId;
  Platform::PurchaseStore* store = nullptr;
  Platform::Text* priceText = nullptr;

  Platform::Event<const Platform::StoreProduct&> onPurchaseComplete;
  Platform::Event<const std::string&> onPurchaseFailed;  // the store's reason

  // Buys the product (the button's click).
  void Purchase();
  // Shows the price, or that the product is owned.
  void Refresh();

 protected:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
  void OnDestroy() override;

 private:
  bool awaiting_ = false;
  Platform::HandlerId completed_ = 0, failed_ = 0;
};
