#pragma once
// Sits on a store purchase button (IAPButton) and grants its configured coins and utility
// charges when the button reports its purchase complete: coins first, then hints, picks,
// multi-hints and multi-picks, each even when its amount is 0. The product is not inspected.
#include "platform/Component.h"
#include "platform/PurchaseStore.h"

class IAPButtonRewards : public Platform::Component {
 public:
  // ---- Configuration ----
  int coins = 0;
  int hints = 0;
  int picks = 0;
  int multiHints = 0;
  int multiPicks = 0;

  void GrantRewards(const Platform::StoreProduct& product);

 protected:
  void OnCreate() override;
};
