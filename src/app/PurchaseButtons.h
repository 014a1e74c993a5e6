#pragma once
// Makes a scene button a store purchase button: the product's IAPButton with its price label,
// the IAPButtonRewards of what the product grants, and removing ads for the product that does.
#include "app/StoreProducts.h"

class IAPButton;

namespace Platform {
class GameObject;
class PurchaseStore;
class Text;
}  // namespace Platform

namespace Quill {

IAPButton* MakePurchaseButton(Platform::GameObject* button, Platform::Text* priceText, const StoreOffer& offer,
                              Platform::PurchaseStore* store);

}  // namespace Quill
