/*
 * Polls once a second, from creation on, for a daily reward that is both invited and due, and
 * opens its popup. A claim comes back through OnDailyRewarded, which moves the stored due time
 * that the poll compares with the clock.
 */
#include "services/DailyManager.h"

#include <cstdint>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "shell/PopupManager.h"
#include "support/LocalUnixUtility.h"

void DailyManager::OnCreate() {
  TakeInstance();
  StartRoutine(UpdateTick());
}

void DailyManager::OnDestroy() { ReleaseInstance(); }

bool DailyManager::CanReceiveDaily() const {
  // With nothing stored the due time is 0, so a new player is due at once. A claim at 1000000
  // stores 1086400, and that very second already counts as due.
  return LocalUnixUtility::GetLocalUnixTimestamp(false) >= Platform::KeyValueStore::Instance().GetInt(kNextDailyKey, 0);
}

bool DailyManager::IsDailyOpen() const {
  return Fernwick::PopupManager::Exists() && Fernwick::PopupManager::Instance()->IsPopupActive(kPopupId);
}

void DailyManager::OpenDailyReward() {
  if (Fernwick::PopupManager::Exists()) Fernwick::PopupManager::Instance()->Show(kPopupId);
}

void DailyManager::OnDailyRewarded() {
  // The store keeps 32-bit integers: the sum wraps as 32-bit arithmetic does.
  const auto next =
      std::uint32_t(LocalUnixUtility::GetLocalUnixTimestamp(false)) + std::uint32_t(kSecondsBetweenRewards);
  auto& store = Platform::KeyValueStore::Instance();
  store.SetInt(kNextDailyKey, std::int32_t(next));
  // Written at once: a claim must survive a crash before the next pause.
  store.Flush();
  if (reportDailyUsed)
    reportDailyUsed();
  else
    Platform::Log::Warning("[DailyManager] No live server connection to report the claimed reward to");
}

Platform::Routine DailyManager::UpdateTick() {
  for (;;) {
    co_await Platform::Wait(1.0f);
    if (tryReceiveDaily && CanReceiveDaily() && !IsDailyOpen()) OpenDailyReward();
    // An invitation lasts one tick: if the reward is not due or is already open, the server has to
    // invite again.
    tryReceiveDaily = false;
  }
}
