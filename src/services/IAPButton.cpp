/*
 * Links a button to one store product. A click sets awaiting_ and asks the store; the store's
 * events are then filtered by that flag and the product id before being passed on.
 */
#include "services/IAPButton.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

void IAPButton::OnCreate() {
  if (auto* button = gameObject()->GetComponent<Platform::Button>()) button->onClick.Add([this] { Purchase(); });
  if (!store) {
    Platform::Log::Error("[IAPButton] " + productId + ": no purchase store");
    return;
  }
  completed_ = store->PurchaseCompleted.Add([this](const Platform::StoreProduct& product) {
    if (!awaiting_ || product.id != productId) return;
    // Cleared before raising, so a handler may start another purchase.
    awaiting_ = false;
    onPurchaseComplete.Raise(product);
    Refresh();
  });
  failed_ = store->PurchaseFailed.Add([this](const std::string& id, const std::string& reason) {
    if (!awaiting_ || id != productId) return;
    awaiting_ = false;
    onPurchaseFailed.Raise(reason);
  });
}

void IAPButton::OnDestroy() {
  if (!store) return;
  // The store's handlers capture this button, so they must go before it does.
  store->PurchaseCompleted.Remove(completed_);
  store->PurchaseFailed.Remove(failed_);
}

void IAPButton::Purchase() {
  if (!store || awaiting_) return;
  // Set before the call, so an answer arriving during it is still accepted.
  awaiting_ = true;
  store->Purchase(productId);
}

void IAPButton::Refresh() {
  const Platform::StoreProduct* product = store ? store->Find(productId) : nullptr;
  // Only non-consumables can count as owned; a consumable stays buyable.
  bool owned = product && product->kind == Platform::StoreProduct::Kind::NonConsumable && store->Owns(productId);
  if (priceText) priceText->SetText(owned ? "OWNED" : product ? product->price : "-");
  if (auto* button = gameObject()->GetComponent<Platform::Button>()) button->SetInteractable(product && !owned);
}
