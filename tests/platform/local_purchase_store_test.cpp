// The desktop's purchase store: confirmation, refusals, and what it remembers in the data folder.
#include <gtest/gtest.h>

#include "platform/LocalPurchaseStore.h"
#include "platform/Log.h"
#include "services_TempDataDir.h"

namespace {

using Platform::LocalPurchaseStore;
using Platform::StoreProduct;

// Plays the player's part in a purchase: MakeStore keeps the answer callback that the store passes
// to confirm, and a test calls it with true or false when it likes. Results reach Outcomes through
// the store's two events. Each test makes its TempDataDir before the store, because the store's
// record lives in the data folder.
struct Outcomes {
  std::vector<std::string> completed;
  std::vector<std::string> failed;  // "id: reason"
};

// The store's callbacks refer to out and pendingAnswer, so both must outlive it; the tests declare
// them first.
std::unique_ptr<LocalPurchaseStore> MakeStore(Outcomes& out, std::function<void(bool)>* pendingAnswer) {
  auto store = std::make_unique<LocalPurchaseStore>();
  store->SetProducts({{"coins_250", "250 coins", "$0.99", StoreProduct::Kind::Consumable},
                      {"remove_ads", "Remove ads", "$2.99", StoreProduct::Kind::NonConsumable}});
  store->confirm = [pendingAnswer](const StoreProduct&, std::function<void(bool)> answer) { *pendingAnswer = answer; };
  store->PurchaseCompleted.Add([&out](const StoreProduct& p) { out.completed.push_back(p.id); });
  store->PurchaseFailed.Add(
      [&out](const std::string& id, const std::string& why) { out.failed.push_back(id + ": " + why); });
  return store;
}

TEST(LocalPurchaseStore, APurchaseCompletesOnlyWhenConfirmedAndIsRemembered) {
  QuillTest::TempDataDir dir;
  Outcomes out;
  std::function<void(bool)> answer;
  auto store = MakeStore(out, &answer);

  store->Purchase("coins_250");
  ASSERT_TRUE(answer) << "the player is asked first";
  EXPECT_TRUE(out.completed.empty());
  store->Purchase("remove_ads");
  EXPECT_EQ(out.failed, std::vector<std::string>{"remove_ads: busy"}) << "one purchase at a time";
  // This still answers the coins_250 question, so the refused purchase did not put a question of
  // its own in its place.
  answer(false);
  EXPECT_EQ(out.failed.back(), "coins_250: cancelled");
  EXPECT_FALSE(store->Owns("coins_250"));

  store->Purchase("coins_250");
  answer(true);
  answer(true);  // a second answer to one question changes nothing
  EXPECT_EQ(out.completed, std::vector<std::string>{"coins_250"});
  store->Purchase("remove_ads");
  answer(true);
  store->Purchase("remove_ads");
  EXPECT_EQ(out.failed.back(), "remove_ads: already owned");
  store->Purchase("gold_bars");
  EXPECT_EQ(out.failed.back(), "gold_bars: unknown product");

  // A new run (or a wiped save) finds the purchases in their own file.
  Outcomes later;
  // The first store is still alive here, so the purchases must have been written when they
  // completed, not when it is destroyed.
  auto again = MakeStore(later, &answer);
  EXPECT_TRUE(again->Owns("remove_ads"));
  EXPECT_EQ(again->History(), (std::vector<std::string>{"coins_250", "remove_ads"}));
}

TEST(LocalPurchaseStore, ADamagedRecordIsKeptAsideNotOverwritten) {
  QuillTest::TempDataDir dir;
  dir.WriteRaw(LocalPurchaseStore::kFileName, "{\"purchases\": [ {\"product\": \"remove_");
  Outcomes out;
  std::function<void(bool)> answer;
  auto store = MakeStore(out, &answer);
  // The capture begins after MakeStore, so the error it finds comes from the first look at the
  // record, in Owns.
  Platform::LogCapture log;
  EXPECT_FALSE(store->Owns("remove_ads"));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "damaged"));
  EXPECT_EQ(dir.ReadRaw("purchases.damaged.json"), "{\"purchases\": [ {\"product\": \"remove_");
  store->Purchase("coins_250");
  answer(true);
  EXPECT_EQ(store->History(), std::vector<std::string>{"coins_250"});
}

}  // namespace
