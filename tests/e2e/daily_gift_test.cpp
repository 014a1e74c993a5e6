// A new player's daily gift through the headless game's own script: the live server's
// invitation (set as its event handler would), a paced sleep while the manager's tick comes
// round, the claim, and a restart that keeps the claim and is not invited again.
#include <gtest/gtest.h>

#include <chrono>

#include "e2e/GameFixture.h"
#include "services/DailyManager.h"

using namespace QuillTest;

namespace {

bool DailyOpen(const Platform::JsonValue& state) {
  for (size_t i = 0; i < state["popups"].Size(); ++i)
    if (state["popups"][i].AsString() == "daily_reward") return true;
  return false;
}

int Charges(const Platform::JsonValue& state) {
  return state["storedHints"].AsInt() + state["storedPicks"].AsInt() + state["storedMultiHints"].AsInt() +
         state["storedMultiPicks"].AsInt();
}

TEST(DailyGiftRun, ANewPlayerClaimsTheGiftAndIsNotInvitedAgainUntilItIsDue) {
  const std::string dir = FreshDataDir("daily-gift");
  int nextDaily = 0, charges = 0;
  {
    GameRun run(dir);
    const int startingCharges = Charges(run.State());
    EXPECT_EQ(run.State()["daily"]["nextDaily"].AsInt(), 0);
    DailyManager::instance->tryReceiveDaily = true;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = run.driver->Elapsed();
    run.Do("sleep 1.2");
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), 1.15)
        << "sleep keeps pace with the wall clock";
    EXPECT_NEAR(run.driver->Elapsed() - gameStart, 1.2, 0.02) << "and the game's clock moves as far";
    ASSERT_TRUE(DailyOpen(run.State()));
    run.Do("tap DailyCollectButton");
    run.Do("wait 4");
    auto state = run.State();
    charges = Charges(state);
    EXPECT_EQ(charges, startingCharges + 1);
    nextDaily = state["daily"]["nextDaily"].AsInt();
    EXPECT_GT(nextDaily, 0);
    run.Do("tap DailyCloseButton");
    run.Quit();
  }
  GameRun again(dir);
  EXPECT_EQ(again.State()["daily"]["nextDaily"].AsInt(), nextDaily);
  EXPECT_EQ(Charges(again.State()), charges) << "the charge was saved";
  DailyManager::instance->tryReceiveDaily = true;
  again.Do("wait 1.1");
  EXPECT_FALSE(DailyOpen(again.State())) << "not due for another day";
}

}  // namespace
