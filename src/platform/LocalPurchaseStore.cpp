/*
 * Runs one test purchase at a time, from request to recorded result. Purchase turns down what
 * cannot be bought, marks the product pending and hands it to the confirm callback; Answer then
 * records it through Remember and raises the outcome. Ownership has no copy in memory: Owns and
 * History read the file each time.
 */
#include "platform/LocalPurchaseStore.h"

#include <algorithm>

#include "platform/AppStorage.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Platform {

namespace {

// A missing file and a damaged one both give an empty list, so callers need no error path.
JsonValue ReadPurchases() {
  auto text = AppStorage::ReadText(LocalPurchaseStore::kFileName);
  if (!text) return JsonValue::Array();
  auto file = JsonValue::Parse(*text);
  if (!file || !(*file)["purchases"].IsArray()) {
    // Kept aside, not overwritten by the next purchase: it may still be read by hand.
    Log::Error(std::string("[Store] ") + LocalPurchaseStore::kFileName +
               " is damaged; moved aside to purchases.damaged.json, purchases made before are not known");
    if (!AppStorage::Rename(LocalPurchaseStore::kFileName, "purchases.damaged.json"))
      Log::Error(std::string("[Store] ") + LocalPurchaseStore::kFileName + " could not be moved aside");
    return JsonValue::Array();
  }
  return (*file)["purchases"];
}

}  // namespace

void LocalPurchaseStore::Purchase(const std::string& productId) {
  const StoreProduct* product = Find(productId);
  if (!product) {
    Log::Warning("[Store] No product \"" + productId + "\" in the store");
    PurchaseFailed.Raise(productId, "unknown product");
    return;
  }
  // The kind is checked too because Owns is true for any product bought before, and other kinds
  // may be bought again.
  if (product->kind == StoreProduct::Kind::NonConsumable && Owns(productId)) {
    PurchaseFailed.Raise(productId, "already owned");
    return;
  }
  if (pending_) {
    PurchaseFailed.Raise(productId, "busy");
    return;
  }
  // Set before confirm runs, since the callback may answer at once and Answer ignores a product
  // that isn't pending.
  pending_ = productId;
  // A copy, because SetProducts may replace the list while the player decides.
  StoreProduct copy = *product;
  // With no callback set, the purchase ends as cancelled.
  if (!confirm) return Answer(copy, false);
  confirm(copy, [this, copy](bool confirmed) { Answer(copy, confirmed); });
}

void LocalPurchaseStore::Answer(const StoreProduct& product, bool confirmed) {
  // Drops a repeated answer: the first one cleared pending_.
  if (!pending_ || *pending_ != product.id) return;
  // Cleared before any event is raised, so a handler can start the next purchase without getting
  // "busy".
  pending_.reset();
  if (!confirmed) {
    Log::Info("[Store] Test purchase of " + product.id + " called off");
    PurchaseFailed.Raise(product.id, kCancelled);
    return;
  }
  // Recorded before completion is announced, so listeners already find the product owned; a failed
  // write is reported as a failed purchase.
  if (!Remember(product)) {
    PurchaseFailed.Raise(product.id, "could not be recorded");
    return;
  }
  Log::Info("[Store] Test purchase of " + product.id + " (" + product.price + ") completed");
  PurchaseCompleted.Raise(product);
}

bool LocalPurchaseStore::Remember(const StoreProduct& product) {
  JsonValue purchases = ReadPurchases();
  JsonValue entry = JsonValue::Object();
  entry.Set("product", JsonValue(product.id));
  entry.Set("price", JsonValue(product.price));
  entry.Set("time", JsonValue(Clock::UnixSeconds()));
  purchases.Append(entry);
  JsonValue file = JsonValue::Object();
  file.Set("purchases", purchases);
  return AppStorage::WriteText(kFileName, file.Dump());
}

std::vector<std::string> LocalPurchaseStore::History() const {
  std::vector<std::string> ids;
  for (const auto& entry : ReadPurchases().AsArray()) ids.push_back(entry["product"].AsString());
  return ids;
}

bool LocalPurchaseStore::Owns(const std::string& productId) const {
  auto history = History();
  return std::find(history.begin(), history.end(), productId) != history.end();
}

}  // namespace Platform
