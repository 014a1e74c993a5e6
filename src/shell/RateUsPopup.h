#pragma once
// Asks for a rating ("rate_us", opened every 25 levels by the level-complete card). Rating
// remembers it in "hasRatedUs", so the question stops, and opens the app's store page.
#include <string>

#include "shell/Popup.h"

namespace Fernwick {

class RateUsPopup : public Popup {
 public:
  static constexpr const char* kRatedKey = "hasRatedUs";

  // ---- Configuration ----
  std::string androidUrl;  // the store page that is opened
  std::string iosUrl;      // kept with the configuration; this platform opens androidUrl

  void RatePressed();
};

}  // namespace Fernwick
