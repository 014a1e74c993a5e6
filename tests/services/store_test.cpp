// The store in the real game: every product sold through the local test purchase card and
// granted, a called-off purchase, removing ads for good, and the special offer's product.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/StoreProducts.h"
#include "e2e/GameFixture.h"
#include "platform/KeyValueStore.h"
#include "platform/LocalPurchaseStore.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "services/StoreManager.h"
#include "shell/PopupManager.h"

using namespace QuillTest;

namespace {

// Keeps the order of the state's list, in which the store comes before the purchase card opened
// from it. The tests compare whole lists, so an unexpected popup fails them too.
std::vector<std::string> OpenPopups(GameRun& run) {
  std::vector<std::string> ids;
  for (const auto& id : run.State()["popups"].AsArray()) ids.push_back(id.AsString());
  return ids;
}

struct Holdings {
  int coins, hints, picks, multiHints, multiPicks;
  // Compares all five amounts, so a purchase that changes one it should not is noticed.
  bool operator==(const Holdings&) const = default;
};
// A snapshot, so it has to be taken before the purchase it is compared with.
Holdings Held(GameRun& run) {
  auto s = run.State();
  return {s["coins"].AsInt(), s["storedHints"].AsInt(), s["storedPicks"].AsInt(), s["storedMultiHints"].AsInt(),
          s["storedMultiPicks"].AsInt()};
}
Holdings Plus(Holdings h, const Quill::StoreOffer& o) {
  return {h.coins + o.coins, h.hints + o.hints, h.picks + o.picks, h.multiHints + o.multiHints,
          h.multiPicks + o.multiPicks};
}

// Gives "" for an object that is absent or inactive as well as for an empty text, so a check for
// "" accepts all of these.
std::string Shown(GameRun& run, const std::string& object) {
  auto* found = run.app->FindActive(object);
  auto* text = found ? found->GetComponentInChildren<Platform::Text>() : nullptr;
  return text ? text->text() : "";
}

TEST(Store, SellsEveryProductThroughTheTestPurchaseCardAndGrantsIt) {
  GameRun run(FreshDataDir("store-all"));
  run.Do("wait 1");
  int row = 0;
  for (const auto& offer : Quill::StoreOffers()) {
    // Skipped before row is raised, so the button numbers run on without a gap for the product
    // that is not sold in the list.
    if (offer.product.id == Quill::kSpecialOfferProduct) continue;
    std::string button = "StoreBuyButton_" + std::to_string(++row);
    SCOPED_TRACE(offer.product.id);
    run.Do("tap StoreButton");
    run.Do("wait 0.6");
    EXPECT_EQ(Shown(run, button), offer.product.price);
    Holdings before = Held(run);
    run.Do("tap " + button);
    run.Do("wait 0.5");
    ASSERT_EQ(OpenPopups(run), (std::vector<std::string>{"store", "local_purchase"}));
    EXPECT_EQ(Shown(run, "Product"), offer.product.title);
    EXPECT_EQ(Shown(run, "Price"), offer.product.price);
    EXPECT_EQ(Shown(run, "LocalTag"), "LOCAL TEST PURCHASE");
    run.Do("tap PurchaseConfirmButton");
    // Read straight after the confirming tap and compared with the exact sum, so a second grant
    // would fail as surely as a missing one.
    EXPECT_EQ(Held(run), Plus(before, offer)) << "granted once";
    // The purchase closes both the card and the store, which is why each round opens the store
    // anew.
    EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"product_purchased"});
    // This expects 0 again after any product that does not remove ads, so it holds only while the
    // one that does is the last in the list.
    EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("AdsDisabled", 0), offer.removesAds ? 1 : 0);
    run.Do("wait 0.5");
    run.Do("tap ProductPurchasedOkButton");
    run.Do("wait 0.5");
  }
  // Removing ads is owned now: its button says so and takes no taps.
  run.Do("tap StoreButton");
  run.Do("wait 0.6");
  EXPECT_EQ(Shown(run, "StoreBuyButton_6"), "OWNED");
  run.Do("tap StoreBuyButton_6");
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"store"});
  // One record for each product sold: the tap on the owned button added none.
  EXPECT_EQ(run.app->refs().purchaseStore->History().size(), 6u);
  run.Quit();
}

TEST(Store, ACalledOffPurchaseGrantsNothingAndTheStoreStaysOpen) {
  GameRun run(FreshDataDir("store-cancel"));
  run.Do("wait 1");
  run.Do("tap StoreButton");
  run.Do("wait 0.6");
  Holdings before = Held(run);
  run.Do("tap StoreBuyButton_3");
  run.Do("wait 0.5");
  run.Do("tap PurchaseCancelButton");
  run.Do("wait 0.5");
  EXPECT_EQ(Held(run), before);
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"store"});
  EXPECT_EQ(Shown(run, "Notice"), "") << "calling it off needs no explanation";
  // The back key on the card calls it off too, and the next purchase can go ahead.
  run.Do("tap StoreBuyButton_1");
  run.Do("wait 0.5");
  // Had this left the purchase pending, the next tap on the same button could not open a card to
  // confirm.
  run.Do("back");
  run.Do("wait 0.5");
  run.Do("tap StoreBuyButton_1");
  run.Do("wait 0.5");
  run.Do("tap PurchaseConfirmButton");
  // The first button's product gives 250 coins. The total since before both called-off purchases
  // shows that neither was granted.
  EXPECT_EQ(Held(run).coins, before.coins + 250);
  run.Quit();
}

TEST(Store, RemovedAdsStayRemovedWhenTheSaveIsWiped) {
  std::string dir = FreshDataDir("store-remove-ads");
  {
    GameRun run(dir);
    run.Do("wait 1");
    run.Do("tap StoreButton");
    run.Do("wait 0.6");
    run.Do("tap StoreBuyButton_6");
    run.Do("wait 0.5");
    run.Do("tap PurchaseConfirmButton");
    EXPECT_FALSE(AdsManager::instance->adsEnabled());
    run.Quit();
  }
  std::filesystem::remove(dir + "/save.json");
  // The flag set by the purchase is kept in the key-value file, so with both files gone only the
  // purchase store's record can bring it back.
  std::filesystem::remove(dir + "/" + Platform::KeyValueStore::kFileName);
  GameRun again(dir);
  again.Do("wait 0.5");
  EXPECT_FALSE(AdsManager::instance->adsEnabled()) << "restored from the store's own record";
  again.Quit();
}

TEST(Store, TheSpecialOfferSellsItsBundleOnceAndCountsDown) {
  std::string dir = FreshDataDir("store-offer");
  {
    GameRun run(dir);
    // Marks the offer as due. Quitting saves the value, and the next start on the same directory
    // finds it.
    Platform::KeyValueStore::Instance().SetInt("timeUntilSpecialOffer", -1);
    run.Quit();
  }
  GameRun run(dir);
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{StoreManager::kOfferPopupId}) << "due: opened at the start";
  // Just past the second whole second: 86400 - 2 = 86398, which is 23 h 59 min 58 s.
  run.Do("wait 2.05");
  EXPECT_EQ(Shown(run, "TimeLeft"), "LIMITED TIME: 23hrs. 59mins. 58sec");
  Holdings before = Held(run);
  run.Do("tap SpecialOfferBuyButton");
  run.Do("wait 0.5");
  EXPECT_EQ(Shown(run, "Product"), "Traveller's offer");
  run.Do("tap PurchaseConfirmButton");
  // All amounts must match one bundle, so a grant repeated by other buy buttons listening for the
  // same purchase would show.
  EXPECT_EQ(Held(run), Plus(before, *Quill::FindOffer(Quill::kSpecialOfferProduct)))
      << "granted once, not by every button";
  EXPECT_EQ(OpenPopups(run), std::vector<std::string>{"product_purchased"});
  run.Quit();
}

}  // namespace
