#pragma once
// The settings: music and sound-effect switches, the build number, and the support and privacy
// pages (OpenLinkButtons set up with the scene). The switches are read from the sound manager
// the first time the popup opens; after that the toggles keep their own state and are the only
// place the switches change.
#include <functional>
#include <string>

#include "shell/Popup.h"

namespace Platform {
class Text;
}

namespace Fernwick {

class ToggleSlider;

class SettingsPopup : public Popup {
 public:
  // ---- Configuration ----
  ToggleSlider* musicToggle = nullptr;
  ToggleSlider* soundToggle = nullptr;
  Platform::Text* buildNumber = nullptr;
  std::string appVersion;  // the app's version text, shown after "v"
  // The advertising row: whether ads are personalised, read each time the popup opens and after
  // the player answers the consent question again from here.
  Platform::Text* adConsentState = nullptr;
  std::function<bool()> adsPersonalized;

  void RefreshAdConsent();

  void OnMusicValueChanged(bool isOn);
  void OnSoundEffectsValueChanged(bool isOn);

  void OnShowing(const std::optional<PopupData>& inData) override;
  void OnHiding() override;

 private:
  void FirstShow();
  bool shownBefore_ = false;
};

}  // namespace Fernwick
