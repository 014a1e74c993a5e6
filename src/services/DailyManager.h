#pragma once
// Decides when the daily reward opens: the live server has invited it and the device clock has
// passed the stored due time ("NextDaily" in the key-value store); after a claim it stores the
// next due time and tells the server.
#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/StaticInstance.h"

class DailyManager : public Platform::Component, public Platform::StaticInstance<DailyManager> {
 public:
  static constexpr const char* kPopupId = "daily_reward";
  static constexpr const char* kNextDailyKey = "NextDaily";
  static constexpr int kSecondsBetweenRewards = 86400;

  // The server has invited a daily reward since the last tick.
  bool tryReceiveDaily = false;
  // Tells the live server that the reward was claimed (its "dailyUsed" notice); the scene wires
  // it to the live server's client.
  std::function<void()> reportDailyUsed;

  // The device clock has reached the stored due time.
  bool CanReceiveDaily() const;
  bool IsDailyOpen() const;
  void OpenDailyReward();
  // The reward was claimed now: the next one is due in 24 hours, and the server is told.
  void OnDailyRewarded();
  // Once a second for the component's life: opens the reward when invited and due, and drops
  // the invitation either way.
  Platform::Routine UpdateTick();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
