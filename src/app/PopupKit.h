#pragma once
// The frame every popup of the scene shares: a full-screen object with a dimming scrim (which
// also keeps taps from the screen below) and a panel that zooms in, registered with the popup
// manager under its id and inactive until opened; a heading and a close cross for the panel.
#include <functional>
#include <string>

#include "app/SceneBuild.h"
#include "app/Theme.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"

namespace Quill::Ui {

struct PopupShell {
  Platform::GameObject* object = nullptr;
  Platform::GameObject* panel = nullptr;
};

template <class P>
P* MakePopup(BuildContext& ctx, const std::string& id, Vec2 panelSize, float panelCentreY, PopupShell& shell,
             Color panelColor = Theme::Paper()) {
  shell.object = Node(ctx.refs.popups, "Popup_" + id);
  Fill(shell.object);
  GameObject* scrim = Node(shell.object, "Scrim");
  Fill(scrim);
  AddShape(scrim, Platform::ShapeKind::Solid, Theme::kScrim);
  shell.panel = Card(shell.object, "Panel", {540, panelCentreY}, panelSize, panelColor, Theme::kCornerRadius);
  auto* popup = shell.object->template AddComponent<P>();
  popup->animType = Fernwick::Popup::AnimType::Zoom;
  popup->animDuration = Theme::kPopupAnim;
  popup->animCurve = Platform::AnimationCurve::EaseInOut();
  popup->animContainer = shell.panel;
  shell.object->SetActive(false);
  ctx.refs.popupManager->popupInfos.push_back({id, popup});
  return popup;
}

Platform::Text* Heading(GameObject* panel, const std::string& name, const std::string& text, float y, float size = 64,
                        Color color = Theme::Ink());

// A cross in the panel's upper right corner. It closes the popup as cancelled, or does
// `onClose` instead when one is given.
Platform::Button* CloseButton(GameObject* panel, Fernwick::Popup* popup, const std::string& name = "CloseButton",
                              std::function<void()> onClose = {});

}  // namespace Quill::Ui

namespace Quill {

// The popups of BuildSmallPopups, one builder each.
void BuildSettingsPopup(BuildContext& ctx);
void BuildStorePopup(BuildContext& ctx);
// The settings' "reset progress" button at `y` of the panel, and the question it opens.
void BuildResetProgressRow(BuildContext& ctx, Platform::GameObject* panel, float y);

namespace Ui {
// A wrapped paragraph centred at `centreY` of the panel.
// A quiet button of soft capitals, centred across the panel at `centreY` (a "later" or "keep"
// answer under a popup's main button).
Platform::Button* TextButton(GameObject* panel, const std::string& name, float centreY, const std::string& caption,
                             float width = 360, float fontSize = 38);
Platform::Text* Body(GameObject* panel, const std::string& name, const std::string& text, float centreY, Vec2 size,
                     float fontSize = Theme::kBodySize, Color color = Theme::InkSoft());
}  // namespace Ui

}  // namespace Quill
