// The daily gift in the real game: when an invitation opens it, what a claim grants, stores and
// reports, the doubling offer and its video, and the closes.
#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "services/DailyManager.h"
#include "services/DailyRewardPopup.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"
#include "support/LocalUnixUtility.h"

using namespace QuillTest;

namespace {

class DailyReward : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<GameRun>(
        FreshDataDir("daily-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())));
    ASSERT_TRUE(DailyManager::instance);
    ASSERT_TRUE(DailyRewardPopup::instance);
    DailyManager::instance->reportDailyUsed = [this] { ++reports; };
    run->Do("wait 0.5");
  }

  int OpenCount() const {
    int n = 0;
    for (auto* popup : run->app->refs().popupManager->activePopups) n += popup == DailyRewardPopup::instance;
    return n;
  }
  bool Open() const { return OpenCount() > 0; }
  int Charges() const {
    auto* gc = Tessary::GameController::Instance();
    return gc->StoredHints() + gc->StoredPicks() + gc->StoredMultiHints() + gc->StoredMultiPicks();
  }
  int Requested(const std::string& sound) const {
    const auto& ids = run->app->refs().soundManager->requestedSounds;
    return int(std::count(ids.begin(), ids.end(), sound));
  }
  void Invite() { DailyManager::instance->tryReceiveDaily = true; }
  // Invited, opened by the next tick, and its box opened.
  void OpenAndClaim() {
    Invite();
    run->Do("wait 1.05");
    ASSERT_TRUE(Open());
    run->Do("wait 0.5");
    run->Do("tap DailyCollectButton");
  }
  // Seconds from a press until the doubling offer (or the closing after a doubled grant).
  float AnimationSeconds() const {
    auto* popup = DailyRewardPopup::instance;
    return popup->openIn->duration + popup->particleSpawnDelay + popup->doubleDelay;
  }

  std::unique_ptr<GameRun> run;
  int reports = 0;
};

TEST_F(DailyReward, AnInvitationOpensTheGiftAtTheNextTickOnceWhenDue) {
  EXPECT_FALSE(Platform::KeyValueStore::Instance().HasKey("NextDaily")) << "a fresh install is due at once";
  EXPECT_FALSE(Open());
  Invite();
  EXPECT_TRUE(run->State()["daily"]["invited"].AsBool());
  run->Do("wait 1.05");
  EXPECT_TRUE(Open());
  EXPECT_FALSE(run->State()["daily"]["invited"].AsBool()) << "the tick dropped the invitation";
  EXPECT_EQ(Requested("daily-reward-opened"), 1);
  // Invited again while it shows: it does not open a second time.
  Invite();
  run->Do("wait 1.05");
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_EQ(Requested("daily-reward-opened"), 1);
  EXPECT_FALSE(DailyManager::instance->tryReceiveDaily);
}

TEST_F(DailyReward, AnInvitationBeforeTheDueTimeIsDropped) {
  const auto now = LocalUnixUtility::GetLocalUnixTimestamp(false);
  Platform::KeyValueStore::Instance().SetInt("NextDaily", int(now + 10));
  Invite();
  run->Do("wait 1.05");
  EXPECT_FALSE(Open());
  EXPECT_FALSE(DailyManager::instance->tryReceiveDaily);
  run->Do("wait 10");
  EXPECT_FALSE(Open()) << "due now, but the invitation was dropped";
  Invite();
  run->Do("wait 1.05");
  EXPECT_TRUE(Open());
}

TEST_F(DailyReward, AClaimGrantsOneChargeDueAgainInADayAndTellsTheServerOnce) {
  const int before = Charges();
  const auto t0 = LocalUnixUtility::GetLocalUnixTimestamp(false);
  OpenAndClaim();
  const auto t1 = LocalUnixUtility::GetLocalUnixTimestamp(false);
  EXPECT_EQ(Charges(), before + 1);
  EXPECT_EQ(Requested("daily-reward-collected"), 1);
  EXPECT_EQ(reports, 1);
  const int next = Platform::KeyValueStore::Instance().GetInt("NextDaily");
  EXPECT_GE(next, t0 + 1 + 86400) << "claimed after the opening";
  EXPECT_LE(next, t1 + 86400);
  EXPECT_EQ(run->State()["daily"]["nextDaily"].AsInt(), next);
  EXPECT_TRUE(Platform::KeyValueStore::Instance().Flush()) << "nothing left unwritten";

  // The offer to double comes after the box has opened and the reward has shown.
  auto* popup = DailyRewardPopup::instance;
  run->Do("wait " + std::to_string(AnimationSeconds() - 0.3f));
  EXPECT_NE(popup->collectButtonText->text(), "2X Reward!");
  EXPECT_FALSE(popup->buttons[0]->interactable);
  run->Do("wait 0.4");
  EXPECT_EQ(popup->collectButtonText->text(), "2X Reward!");
  EXPECT_EQ(popup->collectButtonText->fontSize, 50);
  EXPECT_TRUE(popup->adsIcon->activeSelf());
  EXPECT_TRUE(popup->buttons[0]->interactable);
  ASSERT_EQ(popup->rewardObjects.size(), 1u);

  // The offer asks for the video and grants nothing by itself.
  run->Do("tap DailyCollectButton");
  EXPECT_EQ(AdsManager::instance->shownRewardedAds, std::vector<std::string>{"DOUBLE_DAILY"});
  EXPECT_FALSE(popup->buttons[0]->interactable);
  EXPECT_EQ(Charges(), before + 1);

  // The video paid: a second charge, no second report, the two rewards move apart, and the
  // popup closes after the animation instead of 30 seconds after the claim.
  AdsManager::instance->RewardedAdWatched("DOUBLE_DAILY");
  EXPECT_EQ(Charges(), before + 2);
  EXPECT_EQ(reports, 1);
  run->Do("wait " + std::to_string(AnimationSeconds() - 0.3f));
  ASSERT_EQ(popup->rewardObjects.size(), 2u);
  EXPECT_LT(popup->rewardObjects[0]->rect().anchoredPosition().x, -100) << "\"1x\" moved the first aside";
  EXPECT_GT(popup->rewardObjects[1]->rect().anchoredPosition().x, 100) << "\"2x\" the second";
  EXPECT_TRUE(Open());
  run->Do("wait 0.4");
  EXPECT_FALSE(Open());
  EXPECT_EQ(next, Platform::KeyValueStore::Instance().GetInt("NextDaily")) << "the doubling is no new claim";
}

TEST_F(DailyReward, AnUnansweredOfferClosesThirtySecondsAfterTheClaim) {
  OpenAndClaim();
  run->Do("wait 29.8");
  EXPECT_TRUE(Open());
  run->Do("tap DailyCollectButton");  // the video never comes
  run->Do("wait 0.3");
  EXPECT_FALSE(Open());
  EXPECT_EQ(reports, 1);
}

TEST_F(DailyReward, ClosedByHandItsPendingCloseCannotCloseALaterShowing) {
  OpenAndClaim();
  run->Do("wait 5");
  run->Do("tap DailyCloseButton");
  run->Do("wait 0.5");
  EXPECT_FALSE(Open());
  run->app->refs().popupManager->Show(DailyManager::kPopupId);
  run->Do("wait 26");
  EXPECT_TRUE(Open()) << "the first showing's 30 seconds have passed";
}

}  // namespace
