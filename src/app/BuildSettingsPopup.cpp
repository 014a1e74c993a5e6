// The settings popup: a row per sound switch and comfort choice with its sliding toggle, the
// advertising choice, the two web links, the reset of the progress and the build number.
// The dark look is chosen here too; the scene is built in one look, so a change saves the choice
// and starts the game again in the same window, in the new look (the progress is saved first,
// as on any quit), with the settings open again where the player left them.
#include <memory>
#include <utility>

#include "app/ComfortSettings.h"
#include "app/HouseAdNetwork.h"
#include "app/Links.h"
#include "app/PopupKit.h"
#include "app/ProgressReset.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Motion.h"
#include "platform/Text.h"
#include "services/AdsManager.h"
#include "shell/OpenLinkButton.h"
#include "shell/SaveManager.h"
#include "shell/SettingsPopup.h"
#include "shell/ToggleSlider.h"

namespace Quill {

using namespace Ui;
using Platform::ShapeKind;

namespace {

constexpr Vec2 kTrackSize{210, 92};
constexpr float kKnob = 76;

// The caption on the left of a row and the toggle on its right. The track is the toggle (it
// takes the taps and drags); its colour follows the knob from grey to green. The halves are
// named "<name>On" and "<name>Off", so that a script can tap a side.
Fernwick::ToggleSlider* ToggleRow(GameObject* panel, const std::string& name, const std::string& caption, float y) {
  GameObject* row = Card(panel, name + "Row", {440, y}, {780, 150}, Theme::PaperDim(), 30, false);
  LabelStyle captionStyle;
  captionStyle.size = 46;
  captionStyle.bold = true;
  captionStyle.color = Theme::Ink();
  captionStyle.align = Platform::TextAlign::Left;
  Platform::Text* label = Label(row, "Caption", caption, captionStyle);
  Fill(label->gameObject(), 50, 0, 300, 0);
  label->raycastTarget = false;

  GameObject* track = Node(row, name);
  Place(track, {1, 0.5f}, kTrackSize, {-40 - kTrackSize.x * 0.5f, 0});
  Platform::Image* trackFace = AddShape(track, ShapeKind::RoundedRect, Theme::kLocked, kTrackSize.y * 0.5f);
  LabelStyle stateStyle;
  stateStyle.size = 30;
  stateStyle.bold = true;
  Platform::Text* on = Label(track, "OnText", "ON", stateStyle);
  Fill(on->gameObject(), 22, 0, kKnob + 26, 0);
  Platform::Text* off = Label(track, "OffText", "OFF", stateStyle);
  Fill(off->gameObject(), kKnob + 22, 0, 18, 0);
  for (Platform::Text* t : {on, off}) t->raycastTarget = false;

  GameObject* area = Node(track, "SlideArea");
  Place(area, {0.5f, 0.5f}, {kTrackSize.x - kTrackSize.y, kTrackSize.y});
  GameObject* knob = Node(area, "Knob");
  Place(knob, {0.5f, 0.5f}, {kKnob, kKnob});
  ShadowLayers(knob, kKnob * 0.5f, 6, 4, 0.8f);
  ShapeChild(knob, "Face", ShapeKind::Circle, Theme::kWhite)->raycastTarget = false;

  for (bool right : {true, false}) {
    GameObject* half = Node(track, name + (right ? "On" : "Off"));
    Place(half, {right ? 0.75f : 0.25f, 0.5f}, {kTrackSize.x * 0.5f, kTrackSize.y});
  }

  auto* toggle = track->AddComponent<Fernwick::ToggleSlider>();
  toggle->handle = knob;
  toggle->handleSlideArea = area;
  toggle->handleAnimSpeed = 0.18f;
  toggle->handleFollowsMouse = true;
  toggle->handleColorGraphic = trackFace;
  toggle->handleOnColor = Theme::kGood;
  toggle->handleOffColor = Theme::kLocked;
  toggle->onText = on;
  toggle->offText = off;
  return toggle;
}

void LinkButton(GameObject* panel, const std::string& name, const std::string& caption, float x, const std::string& url,
                float y) {
  LabelStyle style;
  style.size = 40;
  style.bold = true;
  ButtonParts link = PillButton(panel, name, {x, y}, {360, 116}, Theme::kPlay, caption, style);
  link.object->AddComponent<Fernwick::OpenLinkButton>()->url = url;
}

// A comfort choice's row: the toggle starts from the saved choice, and each change is applied
// and saved at once.
void ComfortRow(GameObject* panel, const std::string& name, const std::string& caption, float y, bool on,
                const char* key, void (*apply)(bool)) {
  Fernwick::ToggleSlider* toggle = ToggleRow(panel, name, caption, y);
  toggle->defaultIsOn = on;
  toggle->SetToggle(on, false);
  // The toggle reports its state again when the popup first opens; only a change is saved.
  auto saved = std::make_shared<bool>(on);
  toggle->OnValueChanged.Add([key, apply, saved](bool isOn) {
    if (isOn == *saved) return;
    *saved = isOn;
    apply(isOn);
    SaveComfortSetting(key, isOn);
  });
}

constexpr const char* kPopupId = "settings";

// Set when a change of the look starts the game again; the next run opens the settings.
bool g_reopenAfterRestart = false;

class ReopenSettings : public Platform::Component {
 protected:
  // On the first frame, after the home screen has shown.
  void OnStart() override {
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show(kPopupId);
  }
};

void ThemeRow(GameObject* panel, float y) {
  const bool dark = Theme::CurrentMode() == Theme::Mode::Dark;
  Fernwick::ToggleSlider* toggle = ToggleRow(panel, "DarkThemeToggle", "Dark theme", y);
  toggle->defaultIsOn = dark;
  toggle->SetToggle(dark, false);
  toggle->OnValueChanged.Add([dark](bool isOn) {
    if (isOn == dark) return;  // the toggle reports its state when the popup first opens
    if (!SaveThemeSetting(isOn ? Theme::Mode::Dark : Theme::Mode::Light)) return;
    auto* saves = Fernwick::SaveManager::Instance();
    if (!saves || !saves->endApplication) return;  // no run to start again: the next start has it
    g_reopenAfterRestart = true;
    RequestRestart();
    saves->endApplication();
  });
}

// Advertising: how ads are chosen now, and a button to answer the consent question again.
void AdConsentRow(GameObject* panel, Fernwick::SettingsPopup* popup, HouseAdNetwork* ads, float y) {
  GameObject* row = Card(panel, "AdConsentRow", {440, y}, {780, 150}, Theme::PaperDim(), 30, false);
  LabelStyle captionStyle;
  captionStyle.size = 46;
  captionStyle.bold = true;
  captionStyle.color = Theme::Ink();
  captionStyle.align = Platform::TextAlign::Left;
  Platform::Text* label = Label(row, "Caption", "Ads", captionStyle);
  Fill(label->gameObject(), 50, 50, 300, 0);
  label->raycastTarget = false;
  LabelStyle stateStyle = captionStyle;
  stateStyle.size = 30;
  stateStyle.bold = false;
  stateStyle.color = Theme::InkSoft();
  popup->adConsentState = Label(row, "State", "", stateStyle);
  Fill(popup->adConsentState->gameObject(), 50, 0, 300, 80);
  popup->adConsentState->raycastTarget = false;
  if (ads) popup->adsPersonalized = [ads] { return ads->Personalized(); };
  LabelStyle style;
  style.size = 36;
  style.bold = true;
  ButtonParts change =
      PillButton(row, "SettingsAdConsentButton", {600, 75}, {280, 100}, Theme::kPlay, "AD CHOICES", style);
  change.button->onClick.Add([popup] {
    if (auto* popups = Fernwick::PopupManager::Instance())
      popups->Show(AdsManager::kConsentPopupId, std::nullopt,
                   [popup](bool, const auto&) { popup->RefreshAdConsent(); });
  });
}

}  // namespace

void BuildSettingsPopup(BuildContext& ctx) {
  PopupShell shell;
  auto* popup = MakePopup<Fernwick::SettingsPopup>(ctx, kPopupId, {880, 1550}, 900, shell);
  GameObject* panel = shell.panel;
  Heading(panel, "Title", "SETTINGS", 100);
  popup->musicToggle = ToggleRow(panel, "MusicToggle", "Music", 250);
  popup->soundToggle = ToggleRow(panel, "SoundToggle", "Sound effects", 410);
  const ComfortSettings comfort = ReadComfortSettings();
  Platform::Motion::SetReduced(comfort.reducedMotion);
  ComfortRow(panel, "ReducedMotionToggle", "Reduce motion", 570, comfort.reducedMotion, kReducedMotionKey,
             Platform::Motion::SetReduced);
  Platform::Text::SetScale(comfort.largeText ? kLargeTextScale : 1.0f);
  ComfortRow(panel, "LargeTextToggle", "Large text", 730, comfort.largeText, kLargeTextKey,
             [](bool on) { Platform::Text::SetScale(on ? kLargeTextScale : 1.0f); });
  ThemeRow(panel, 890);
  AdConsentRow(panel, popup, ctx.refs.houseAds, 1050);
  LinkButton(panel, "SettingsSupportButton", "SUPPORT", 240, Links::kSupport, 1220);
  LinkButton(panel, "SettingsPrivacyButton", "PRIVACY", 640, Links::kPrivacyPolicy, 1220);
  BuildResetProgressRow(ctx, panel, 1350);
  popup->buildNumber = Body(panel, "BuildNumber", "", 1460, {600, 50}, Theme::kSmallSize);
  popup->appVersion = QUILL_VERSION;
  CloseButton(panel, popup, "SettingsCloseButton");
  // The services' object is active and comes after the screens, so the home screen starts first.
  if (std::exchange(g_reopenAfterRestart, false)) ctx.refs.managers->AddComponent<ReopenSettings>();
}

}  // namespace Quill
