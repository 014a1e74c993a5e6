#pragma once
// What the store sells: each product with its price (the local store's configuration, and the
// ids the Android store would list) and what a purchase of it grants.
#include <string>
#include <vector>

#include "platform/PurchaseStore.h"

namespace Quill {

struct StoreOffer {
  Platform::StoreProduct product;
  int coins = 0, hints = 0, picks = 0, multiHints = 0, multiPicks = 0;
  bool removesAds = false;
  std::string tag = {};  // a ribbon on the store's row ("" for none)
};

inline constexpr const char* kRemoveAdsProduct = "remove_ads";
inline constexpr const char* kSpecialOfferProduct = "special_offer_bundle";
// The test app key the desktop network is initialised with (an ad network's app key is public:
// it ships inside every copy of the app).
inline constexpr const char* kAdsAppKey = "3fa91c07";

// Every product, the store's rows first in their order; the special offer's bundle last.
const std::vector<StoreOffer>& StoreOffers();
const StoreOffer* FindOffer(const std::string& productId);
std::vector<Platform::StoreProduct> StoreProducts();

}  // namespace Quill
