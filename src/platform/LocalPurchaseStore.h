#pragma once
// The desktop's purchase store: the configured products, bought through a confirmation card of
// the game's own that says plainly it is a local test purchase (no money changes hands). Every
// completed purchase is written to "purchases.json" in the data folder, beside but apart from
// the save file, so a product that is owned for good (removing ads) stays owned when the save
// is wiped. One purchase at a time; a second one asked for meanwhile fails as busy.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/PurchaseStore.h"

namespace Platform {

class Scene;

class LocalPurchaseStore final : public PurchaseStore {
 public:
  static constexpr const char* kFileName = "purchases.json";
  // Asks the player; `answer(true)` completes the purchase, `answer(false)` calls it off.
  using Confirm = std::function<void(const StoreProduct& product, std::function<void(bool)> answer)>;

  LocalPurchaseStore() = default;
  explicit LocalPurchaseStore(Scene&) {}

  void SetProducts(std::vector<StoreProduct> products) { products_ = std::move(products); }
  Confirm confirm;

  std::vector<StoreProduct> Products() const override { return products_; }
  void Purchase(const std::string& productId) override;
  bool Owns(const std::string& productId) const override;
  // The ids of every purchase made on this install, oldest first.
  std::vector<std::string> History() const;

 private:
  void Answer(const StoreProduct& product, bool confirmed);
  bool Remember(const StoreProduct& product);

  std::vector<StoreProduct> products_;
  std::optional<std::string> pending_;
};

}  // namespace Platform
