/*
 * Looks products up in a kept copy of Products(); each Find() invalidates pointers from earlier
 * calls.
 */
#include "platform/PurchaseStore.h"

namespace Platform {

const StoreProduct* PurchaseStore::Find(const std::string& productId) const {
  found_ = Products();
  for (const auto& product : found_)
    if (product.id == productId) return &product;
  return nullptr;
}

}  // namespace Platform
