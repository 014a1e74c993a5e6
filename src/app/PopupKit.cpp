/*
 * Builds the headings, paragraphs and buttons that sit on a popup's panel. Each helper adds a
 * named node under the panel, works out its place once from the panel's current size, and returns
 * the component the caller goes on to use. The panel must therefore have its final size before a
 * helper is called.
 */
#include "app/PopupKit.h"

#include "app/ProceduralArt.h"
#include "platform/Button.h"
#include "platform/Text.h"

namespace Quill::Ui {

using Platform::ShapeKind;

Platform::Text* Heading(GameObject* panel, const std::string& name, const std::string& text, float y, float size,
                        Color color) {
  GameObject* o = Node(panel, name);
  // The box leaves 40 units free on either side; at size 64 it is 89.6 high.
  PlaceTopLeft(o, {panel->rect().Size().x * 0.5f, y}, {panel->rect().Size().x - 80, size * 1.4f});
  LabelStyle style;
  style.size = size;
  style.bold = true;
  style.color = color;
  style.bestFit = true;
  return Label(o, "Text", text, style);
}

Platform::Button* CloseButton(GameObject* panel, Fernwick::Popup* popup, const std::string& name,
                              std::function<void()> onClose) {
  ButtonParts close = RoundIconButton(panel, name, {panel->rect().Size().x - 64, 64}, 84, Theme::PaperDim(), Art::kBack,
                                      Theme::InkSoft(), false);
  // The button's own icon is hidden, because the two crossed bars below take its place.
  close.icon->gameObject()->SetActive(false);
  for (float angle : {45.0f, -45.0f}) {
    GameObject* bar = Node(close.object, "Cross");
    Place(bar, {0.5f, 0.5f}, {42, 8});
    bar->rect().SetLocalRotationZ(angle);
    AddShape(bar, ShapeKind::RoundedRect, Theme::InkSoft(), 4)->raycastTarget = false;
  }
  // `popup` is used only when no `onClose` is given; it is then held as a bare pointer and must
  // outlive the button.
  if (onClose)
    close.button->onClick.Add(std::move(onClose));
  else
    close.button->onClick.Add([popup] { popup->Hide(true); });
  return close.button;
}

}  // namespace Quill::Ui

namespace Quill::Ui {

Platform::Text* Body(GameObject* panel, const std::string& name, const std::string& text, float centreY, Vec2 size,
                     float fontSize, Color color) {
  GameObject* o = Node(panel, name);
  PlaceTopLeft(o, {panel->rect().Size().x * 0.5f, centreY}, size);
  LabelStyle style;
  style.size = fontSize;
  style.color = color;
  Platform::Text* label = Label(o, "Text", text, style);
  label->raycastTarget = false;
  return label;
}

Platform::Button* TextButton(GameObject* panel, const std::string& name, float centreY, const std::string& caption,
                             float width, float fontSize) {
  GameObject* o = Node(panel, name);
  PlaceTopLeft(o, {panel->rect().Size().x * 0.5f, centreY}, {width, 80});
  // Fully transparent: the caption ignores raycasts, so this shape is what catches the taps.
  AddShape(o, Platform::ShapeKind::RoundedRect, Color(0, 0, 0, 0), 40);
  LabelStyle style;
  style.size = fontSize;
  style.bold = true;
  style.color = Theme::InkSoft();
  Label(o, "Caption", caption, style)->raycastTarget = false;
  return AddButton(o);
}

}  // namespace Quill::Ui
