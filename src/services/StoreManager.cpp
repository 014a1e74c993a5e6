/*
 * Drives the special offer from two stored counters: the seconds until the next offer and the
 * seconds the running offer has left. Creation seeds the first counter, starts an offer if that
 * counter has already run out, and then launches a routine that ticks both once a second. A
 * negative wait means an offer is due.
 */
#include "services/StoreManager.h"

#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "shell/PopupManager.h"

using Platform::KeyValueStore;

namespace {
constexpr const char* kUntilKey = "timeUntilSpecialOffer";
constexpr const char* kLengthKey = "specialOfferLength";

// Replaces the first occurrence only; a text without the token stays unchanged.
void Replace(std::string& text, const std::string& token, int value) {
  if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), std::to_string(value));
}
}  // namespace

// Splits by whole hours, then whole minutes: 86399 gives h = 23, m = 3599 / 60 = 59 and s = 59.
std::string StoreManager::TimeLeftCaption(int secondsLeft) {
  int h = secondsLeft / 3600;
  int m = (secondsLeft - 3600 * h) / 60;
  int s = secondsLeft - 3600 * h - 60 * m;
  std::string caption = timeString;
  Replace(caption, "{0}", h);
  Replace(caption, "{1}", m);
  Replace(caption, "{2}", s);
  return caption;
}

void StoreManager::OnCreate() {
  auto& prefs = KeyValueStore::Instance();
  // The sentinel is itself negative and would pass for a due offer, so it must be replaced before
  // CanAcceptSpecialOffer reads the counter.
  if (prefs.GetInt(kUntilKey, kNeverSet) == kNeverSet) prefs.SetInt(kUntilKey, initOfferTime);
  if (CanAcceptSpecialOffer()) EnableSpecialOffer();
  StartRoutine(SpecialOfferTick());
}

bool StoreManager::CanAcceptSpecialOffer() const { return KeyValueStore::Instance().GetInt(kUntilKey, kNeverSet) < 0; }

void StoreManager::OpenOffer() {
  if (auto* popups = Fernwick::PopupManager::Exists() ? Fernwick::PopupManager::Instance() : nullptr)
    popups->Show(kOfferPopupId);
  // Set even when there is no popup manager, so the tick does not try again in this session.
  hasShownSpecialOffer = true;
}

void StoreManager::EnableSpecialOffer() {
  OpenOffer();
  auto& prefs = KeyValueStore::Instance();
  prefs.SetInt(kLengthKey, offerLength);
  float adjustment = Platform::Random::Range(repeatOfferVariance.first, repeatOfferVariance.second);
  // With the default settings the wait falls between 432000 and 777600 seconds, that is 5 to 9
  // days.
  prefs.SetInt(kUntilKey, int(float(repeatOfferTime) + adjustment));
  // The caption reads right from the first frame rather than after the first second.
  if (offerWindowTime) offerWindowTime->SetText(TimeLeftCaption(offerLength));
}

Platform::Routine StoreManager::SpecialOfferTick() {
  for (;;) {
    co_await Platform::Wait(1.0f);
    auto& prefs = KeyValueStore::Instance();
    int until = prefs.GetInt(kUntilKey, kNeverSet);
    // Zero still counts down to -1, and the offer opens on the tick after that. The counter then
    // rests at -1, so it never reaches kNeverSet, and the next start finds the offer due.
    if (until >= 0)
      prefs.SetInt(kUntilKey, until - 1);
    else if (!hasShownSpecialOffer)
      OpenOffer();
    int length = prefs.GetInt(kLengthKey, 0);
    if (length > 0) {
      prefs.SetInt(kLengthKey, --length);
      if (offerWindowTime) offerWindowTime->SetText(TimeLeftCaption(length));
    }
  }
}
