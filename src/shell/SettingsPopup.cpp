#include "shell/SettingsPopup.h"

#include "platform/Text.h"
#include "shell/SoundManager.h"
#include "shell/ToggleSlider.h"

namespace Fernwick {

namespace {
SoundManager* Sound() { return SoundManager::Exists() ? SoundManager::Instance() : nullptr; }
}  // namespace

void SettingsPopup::OnShowing(const std::optional<PopupData>&) {
  // Here rather than at creation: the toggles are created with the popup's first opening, and
  // they set their default state then; the saved switches must come after that.
  if (!shownBefore_) FirstShow();
  RefreshAdConsent();
}

void SettingsPopup::RefreshAdConsent() {
  if (adConsentState && adsPersonalized)
    adConsentState->SetText(adsPersonalized() ? "Personalized" : "Not personalized");
}

void SettingsPopup::FirstShow() {
  shownBefore_ = true;
  if (auto* sound = Sound()) {
    if (musicToggle) musicToggle->SetToggle(sound->IsMusicOn(), false);
    if (soundToggle) soundToggle->SetToggle(sound->IsSoundEffectsOn(), false);
  }
  if (buildNumber) buildNumber->SetText("v" + appVersion);
  if (musicToggle) musicToggle->OnValueChanged.Add([this](bool on) { OnMusicValueChanged(on); });
  if (soundToggle) soundToggle->OnValueChanged.Add([this](bool on) { OnSoundEffectsValueChanged(on); });
}

void SettingsPopup::OnMusicValueChanged(bool isOn) {
  // Silenced or restored at once; the music is stopped only when the popup closes.
  if (auto* sound = Sound()) sound->SetSoundTypeOnOff(SoundType::Music, isOn, false);
}

void SettingsPopup::OnSoundEffectsValueChanged(bool isOn) {
  if (auto* sound = Sound()) sound->SetSoundTypeOnOff(SoundType::SoundEffect, isOn, false);
}

void SettingsPopup::OnHiding() {
  Popup::OnHiding();
  // Music left off is stopped now rather than left running silently.
  if (auto* sound = Sound(); sound && musicToggle)
    sound->SetSoundTypeOnOff(SoundType::Music, musicToggle->IsOn(), true);
}

}  // namespace Fernwick
