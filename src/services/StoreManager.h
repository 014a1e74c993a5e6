#pragma once
// The recurring special offer. A fresh install waits `initOfferTime` seconds of running time,
// then opens the popup "special_offer" once; the next start opens it again as the running offer,
// counted down for `offerLength` seconds in the popup's caption, and sets the next wait to
// `repeatOfferTime` plus a random adjustment within `repeatOfferVariance`. Both counters
// ("timeUntilSpecialOffer", "specialOfferLength") are stored in the key-value store every second
// of running time, so they survive restarts but advance only while the game runs.
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace Platform {
class Text;
}

class StoreManager : public Platform::Component {
 public:
  static constexpr const char* kOfferPopupId = "special_offer";
  static constexpr int kNeverSet = -123;
  static inline const std::string timeString = "LIMITED TIME: {0}hrs. {1}mins. {2}sec";

  // ---- Configuration ----
  int initOfferTime = 7200;
  int offerLength = 86400;
  int repeatOfferTime = 604800;
  std::pair<float, float> repeatOfferVariance{-172800.0f, 172800.0f};
  Platform::Text* offerWindowTime = nullptr;

  // ---- State ----
  bool hasShownSpecialOffer = false;

  bool CanAcceptSpecialOffer() const;
  void EnableSpecialOffer();
  Platform::Routine SpecialOfferTick();

  // `timeString` filled with the hours, minutes and seconds of `secondsLeft`.
  static std::string TimeLeftCaption(int secondsLeft);

 protected:
  void OnCreate() override;

 private:
  void OpenOffer();
};
