/*
 * Pays out a purchase: when the IAPButton on the same object reports completion, the configured
 * coins and charges go to the game controller.
 */
#include "services/IAPButtonRewards.h"

#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/IAPButton.h"

void IAPButtonRewards::OnCreate() {
  auto* button = gameObject()->GetComponent<IAPButton>();
  if (!button) {
    Platform::Log::Error("[IAPButtonRewards] No purchase button on " + gameObject()->name() +
                         "; nothing will be granted");
    return;
  }
  // The button must already be on the object, as it is looked up only once.
  button->onPurchaseComplete.Add([this](const Platform::StoreProduct& product) { GrantRewards(product); });
}

void IAPButtonRewards::GrantRewards(const Platform::StoreProduct&) {
  auto* game = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  // Without a game controller nothing is granted.
  if (!game) return;
  game->GiveCoinsIAP(coins);
  game->GiveHints(hints);
  game->GivePicks(picks);
  game->GiveMultiHints(multiHints);
  game->GiveMultiPicks(multiPicks);
}
