/*
 * Keeps the shop's catalogue in a single constant table, built on the first call and shared by
 * later ones. Lookup by product id and the plain product list both read that table, so an offer
 * added there reaches both, in table order.
 */
#include "app/StoreProducts.h"

namespace Quill {

namespace {
using Kind = Platform::StoreProduct::Kind;
}

const std::vector<StoreOffer>& StoreOffers() {
  static const std::vector<StoreOffer> offers = {
      {.product = {"coins_250", "250 coins", "$0.99", Kind::Consumable}, .coins = 250},
      {.product = {"coins_800", "800 coins", "$2.99", Kind::Consumable}, .coins = 800, .tag = "POPULAR"},
      {.product = {"coins_2000", "2000 coins", "$5.99", Kind::Consumable}, .coins = 2000},
      {.product = {"coins_5000", "5000 coins", "$11.99", Kind::Consumable}, .coins = 5000, .tag = "BEST VALUE"},
      {.product = {"utility_bundle", "Utility bundle", "$3.99", Kind::Consumable},
       .hints = 5,
       .picks = 5,
       .multiHints = 3,
       .multiPicks = 3},
      {.product = {kRemoveAdsProduct, "Remove ads", "$2.99", Kind::NonConsumable}, .removesAds = true},
      {.product = {kSpecialOfferProduct, "Traveller's offer", "$4.99", Kind::Consumable},
       .coins = 1500,
       .hints = 5,
       .picks = 5,
       .multiHints = 2,
       .multiPicks = 2},
  };
  return offers;
}

// The pointer leads into the static table, so it stays valid between calls and the caller must not
// delete it. An id that matches no offer gives null, which callers have to check.
const StoreOffer* FindOffer(const std::string& productId) {
  for (const auto& offer : StoreOffers())
    if (offer.product.id == productId) return &offer;
  return nullptr;
}

std::vector<Platform::StoreProduct> StoreProducts() {
  std::vector<Platform::StoreProduct> products;
  for (const auto& offer : StoreOffers()) products.push_back(offer.product);
  return products;
}

}  // namespace Quill
