#pragma once
// What an in-app purchase service gives the game: the products with their prices, a purchase
// that ends in a completion or a failure notice (raised on the main loop), and the
// non-consumable products this install owns. On Android the platform's billing service sits
// behind this interface; the desktop build has a local store (LocalPurchaseStore).
#include <string>
#include <vector>

#include "platform/Event.h"

namespace Platform {

struct StoreProduct {
  enum class Kind { Consumable, NonConsumable };  // bought again and again, or once for good
  std::string id;
  std::string title;
  std::string price;  // as shown to the player, "$2.99"
  Kind kind = Kind::Consumable;
};

class PurchaseStore {
 public:
  virtual ~PurchaseStore() = default;

  virtual std::vector<StoreProduct> Products() const = 0;  // everything on sale
  // Starts buying a product; the answer comes as PurchaseCompleted or PurchaseFailed.
  virtual void Purchase(const std::string& productId) = 0;
  // Whether this install bought that non-consumable product.
  virtual bool Owns(const std::string& productId) const = 0;

  // The product of that id, or nullptr.
  const StoreProduct* Find(const std::string& productId) const;

  Event<const StoreProduct&> PurchaseCompleted;                  // the product was paid for
  Event<const std::string&, const std::string&> PurchaseFailed;  // product id, reason
  // The reason a purchase the player called off fails with.
  static constexpr const char* kCancelled = "cancelled";

 protected:
  // Products() kept for Find.
  mutable std::vector<StoreProduct> found_;
};

}  // namespace Platform
