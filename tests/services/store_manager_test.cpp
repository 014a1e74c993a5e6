// The special offer's timers on a small scene: a popup manager with the offer popup, and the
// store manager ticking on whole seconds.
#include <gtest/gtest.h>

#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "services/StoreManager.h"
#include "shell/ShellFixture.h"

namespace {

using Platform::KeyValueStore;

// One run of the app: the store manager is created with the scene and its routine ticks each
// second of running time.
class OfferRun {
 public:
  // Resetting the store makes this run read what the last one saved, as a new start would. The
  // services object stays inactive while it is put together, so its components begin with the
  // popup and caption in place. Tick(0) then runs their start without using up any time.
  OfferRun() {
    scene.MakeCurrent();
    KeyValueStore::ResetInstance();
    auto* services = scene.CreateRoot("services");
    services->SetActive(false);
    popups = services->AddComponent<Fernwick::PopupManager>();
    auto* object = scene.CreateObject(StoreManager::kOfferPopupId);
    object->SetActive(false);
    offer = object->AddComponent<QuillTest::ProbePopup>();
    popups->popupInfos.push_back({StoreManager::kOfferPopupId, offer});
    caption = scene.CreateObject("Caption")->AddComponent<Platform::Text>();
    manager = services->AddComponent<StoreManager>();
    manager->offerWindowTime = caption;
    services->SetActive(true);
    scene.Tick(0);
  }
  // Saves the values for the next run, which drops the store's instance and reads them again.
  ~OfferRun() { KeyValueStore::Instance().Flush(); }
  void Seconds(int n) {
    // Steps of a full second, so each tick gives the manager's routine one count.
    for (int i = 0; i < n; ++i) scene.Tick(1.0f);
  }
  // Counts openings over the whole run, not whether the popup is open now.
  int Shown() const { return int(std::count(offer->events.begin(), offer->events.end(), "showing")); }
  void CloseOffer() { offer->Hide(true); }
  // A key that was not stored gives kNeverSet, which tells it apart from a timer standing at 0 or
  // -1.
  static int Get(const char* key) { return KeyValueStore::Instance().GetInt(key, StoreManager::kNeverSet); }

  Platform::Scene scene;
  Fernwick::PopupManager* popups = nullptr;
  QuillTest::ProbePopup* offer = nullptr;
  Platform::Text* caption = nullptr;
  StoreManager* manager = nullptr;
};

class SpecialOffer : public ::testing::Test {
 protected:
  // By now dir exists, so the store opens again inside this test's own directory.
  void SetUp() override { KeyValueStore::ResetInstance(); }
  QuillTest::TempDataDir dir;
};

TEST_F(SpecialOffer, AFreshInstallWaitsTwoHoursOfPlayThenOffersOnce) {
  OfferRun run;
  EXPECT_EQ(OfferRun::Get("timeUntilSpecialOffer"), 7200);
  // One second more than the wait: 7200 - 7201 = -1, the value that marks the offer as due.
  run.Seconds(7201);
  EXPECT_EQ(OfferRun::Get("timeUntilSpecialOffer"), -1);
  EXPECT_EQ(run.Shown(), 0) << "due now, opened on the next step";
  run.Seconds(1);
  EXPECT_EQ(run.Shown(), 1);
  run.CloseOffer();
  run.Seconds(600);
  EXPECT_EQ(run.Shown(), 1) << "once in the running app";
  EXPECT_EQ(OfferRun::Get("specialOfferLength"), StoreManager::kNeverSet)
      << "the running offer starts at the next start";
}

TEST_F(SpecialOffer, TheNextStartRunsTheOfferAndSetsTheNextWait) {
  // The next wait is drawn at random, so several seeds try its range. Later rounds also find 86390
  // left by the round before and must start again from 86400.
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    Platform::Random::SetSeed(seed);
    KeyValueStore::Instance().SetInt("timeUntilSpecialOffer", -1);
    // Needed because the OfferRun constructor resets the store and would lose a value that was not
    // saved.
    KeyValueStore::Instance().Flush();
    OfferRun run;
    EXPECT_EQ(run.Shown(), 1) << "opened at the start";
    EXPECT_EQ(OfferRun::Get("specialOfferLength"), 86400);
    int wait = OfferRun::Get("timeUntilSpecialOffer");
    // The wait lies between 5 and 9 days: 5 * 86400 = 432000 and 9 * 86400 = 777600.
    EXPECT_GE(wait, 432000);
    EXPECT_LE(wait, 777600);
    run.Seconds(10);
    EXPECT_EQ(run.Shown(), 1);
    EXPECT_EQ(OfferRun::Get("specialOfferLength"), 86390);
    EXPECT_EQ(OfferRun::Get("timeUntilSpecialOffer"), wait - 10);
  }
}

TEST_F(SpecialOffer, TheCountdownCaptionAndItsEnd) {
  KeyValueStore::Instance().SetInt("timeUntilSpecialOffer", 5000);
  KeyValueStore::Instance().SetInt("specialOfferLength", 3725);
  KeyValueStore::Instance().Flush();
  {
    OfferRun run;
    run.Seconds(1);
    EXPECT_EQ(OfferRun::Get("specialOfferLength"), 3724);
    // 3725 - 1 = 3724 = 3600 + 2 * 60 + 4.
    EXPECT_EQ(run.caption->text(), "LIMITED TIME: 1hrs. 2mins. 4sec");
    run.Seconds(3724);
    EXPECT_EQ(run.caption->text(), "LIMITED TIME: 0hrs. 0mins. 0sec");
    run.Seconds(5);
    EXPECT_EQ(OfferRun::Get("specialOfferLength"), 0) << "stops at 0";
    EXPECT_EQ(run.caption->text(), "LIMITED TIME: 0hrs. 0mins. 0sec");
  }
  // Stored every second: a restart goes on from where the last run stopped.
  OfferRun again;
  // The first run lasted 1 + 3724 + 5 = 3730 seconds, and the wait went on counting after the
  // offer had ended. 1270 seconds are left, so nothing opens.
  EXPECT_EQ(OfferRun::Get("timeUntilSpecialOffer"), 5000 - 3730);
  EXPECT_EQ(again.Shown(), 0);
}

}  // namespace
