/*
 * Builds canvas objects from code: basic steps create a node, set its rectangle and attach an
 * image or text, and the composite widgets are put together from these. Nearly everything hangs
 * off Node, which creates an object in its parent's scene under that parent. Children are drawn in
 * the order they are made, so the order of calls inside a widget decides what covers what.
 * Decorative parts switch raycastTarget off so that touches reach the control that carries them.
 * The functions keep no state between calls; callers get pointers into the scene.
 */
#include "app/UiKit.h"

#include "app/SoundBank.h"
#include "app/Theme.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/ButtonSound.h"
#include "shell/ListItemButton.h"

namespace Quill::Ui {

using Platform::Image;
using Platform::ShapeKind;
using Platform::Text;

GameObject* Node(GameObject* parent, const std::string& name) { return parent->scene().CreateObject(name, parent); }

void Place(GameObject* object, Vec2 anchor, Vec2 size, Vec2 offset, Vec2 pivot) {
  auto& r = object->rect();
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(offset);
}

// Anchors at the parent's top-left corner and flips y, because offsets run upwards: a centre of
// (100, 40) becomes the offset (100, -40). The default pivot makes that point the object's middle.
void PlaceTopLeft(GameObject* object, Vec2 centre, Vec2 size) { Place(object, {0, 1}, size, {centre.x, -centre.y}); }

void Fill(GameObject* object, float left, float bottom, float right, float top) {
  object->rect().SetStretch(left, bottom, right, top);
}

Image* AddShape(GameObject* object, ShapeKind shape, Color color, float parameter) {
  auto* image = object->AddComponent<Image>();
  image->SetShape(shape, parameter);
  image->SetColor(color);
  return image;
}

Image* AddSprite(GameObject* object, const std::string& sprite, Color tint) {
  auto* image = object->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(tint);
  return image;
}

Image* ShapeChild(GameObject* parent, const std::string& name, ShapeKind shape, Color color, float parameter) {
  GameObject* o = Node(parent, name);
  Fill(o);
  Image* image = AddShape(o, shape, color, parameter);
  image->raycastTarget = false;
  return image;
}

Image* IconChild(GameObject* parent, const std::string& name, const std::string& sprite, float size, Color tint,
                 Vec2 offset) {
  GameObject* o = Node(parent, name);
  Place(o, {0.5f, 0.5f}, {size, size}, offset);
  Image* image = AddSprite(o, sprite, tint);
  image->raycastTarget = false;
  return image;
}

// The insets are symmetric: insetX applies to left and right, insetY to top and bottom.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, const LabelStyle& style, float insetX,
            float insetY) {
  GameObject* o = Node(parent, name);
  Fill(o, insetX, insetY, insetX, insetY);
  auto* label = o->AddComponent<Text>();
  label->font = Theme::kFont;
  label->fontSize = style.size;
  label->bold = style.bold;
  label->alignment = style.align;
  label->verticalAlignment = style.valign;
  label->SetColor(style.color);
  label->raycastTarget = false;
  // Best fit only shrinks: style.size is the ceiling and 45% of it the floor, so the default size
  // 44 can go down to 19.8.
  if (style.bestFit) {
    label->bestFit = true;
    label->maxFontSize = style.size;
    label->minFontSize = style.size * 0.45f;
  }
  label->SetText(text);
  return label;
}

// The shadow becomes a sibling of the card, so an object without a parent gets none. The placement
// is copied once; moving, hiding or resizing the card afterwards leaves its shadow as it was.
// Place the card before calling this.
void SoftShadow(GameObject* card, float radius, float spread, float drop, float strength) {
  GameObject* parent = card->parent();
  if (!parent) return;
  GameObject* shadow = Node(parent, card->name() + "Shadow");
  shadow->rect().CopyPlacementFrom(card->rect());
  shadow->SetSiblingIndex(card->SiblingIndex());  // just below the card
  ShadowLayers(shadow, radius, spread, drop, strength);
}

void ShadowLayers(GameObject* object, float radius, float spread, float drop, float strength) {
  // Three layers growing outwards, each fainter: a cheap blur.
  const float alphas[] = {0.10f, 0.08f, 0.06f};
  for (int i = 0; i < 3; ++i) {
    // With a spread of 14 the layers reach about 4.7, 9.3 and 14 units past the sides, and the
    // corner radius grows by the same amount to keep the corners concentric.
    float grow = spread * (i + 1) / 3.0f;
    GameObject* layer = Node(object, "Shadow");
    Fill(layer, -grow, -grow - drop, -grow, grow - drop);
    Image* image =
        AddShape(layer, ShapeKind::RoundedRect, Color(0.04f, 0.06f, 0.12f, alphas[i] * strength), radius + grow);
    image->raycastTarget = false;
  }
}

GameObject* Card(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color, float radius,
                 bool shadow) {
  GameObject* card = Node(parent, name);
  PlaceTopLeft(card, centre, size);
  // The layers must exist before the face, or they would be drawn over it.
  if (shadow) ShadowLayers(card, radius);
  GameObject* face = Node(card, "Face");
  Fill(face);
  AddShape(face, ShapeKind::RoundedRect, color, radius);
  return card;
}

// Finds the face by the name Card gives it, so the two strings must stay the same. Returns null
// for an object with no such child.
Image* CardFace(GameObject* card) {
  GameObject* face = card->FindChild("Face");
  return face ? face->GetComponent<Image>() : nullptr;
}

namespace {
// B must derive from Platform::Button, since the new component is handed back as that base type.
template <class B>
Platform::Button* ButtonWithTick(GameObject* object) {
  auto* button = object->AddComponent<B>();
  auto* click = object->AddComponent<Fernwick::ButtonSound>();
  click->soundId = SoundBank::kButtonClick;
  click->givesWayToActionSound = true;
  return button;
}
}  // namespace

Platform::Button* AddButton(GameObject* object) { return ButtonWithTick<Platform::Button>(object); }

Platform::Button* AddListItemButton(GameObject* object) { return ButtonWithTick<Tessary::ListItemButton>(object); }

// The button component sits on the card object, while the visible shape is its "Face" child. A
// radius of half the height makes the ends semicircular.
ButtonParts PillButton(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size, Color color,
                       const std::string& caption, const LabelStyle& style, const std::string& icon) {
  ButtonParts parts;
  parts.object = Card(parent, name, centre, size, color, size.y * 0.5f);
  parts.face = CardFace(parts.object);
  // A lighter top half gives the button a little depth.
  Image* sheen = ShapeChild(parts.object, "Sheen", ShapeKind::RoundedRect, Color(1, 1, 1, 0.12f), size.y * 0.5f);
  // On a button 100 high the sheen runs from 50 to 96 above the bottom edge and stays 6 in from
  // each side.
  Fill(sheen->gameObject(), 6, size.y * 0.5f, 6, 4);
  parts.button = AddButton(parts.object);
  float iconSize = size.y * 0.56f;
  // The offset counts from the button's centre. For a 400 by 100 button the icon is 56 wide and
  // sits at -200 + 55 = -145, so it ends 83 from the left edge. Without an icon name parts.icon
  // stays null.
  if (!icon.empty())
    parts.icon = IconChild(parts.object, "Icon", icon, iconSize, style.color, {-size.x * 0.5f + size.y * 0.55f, 0});
  LabelStyle oneLine = style;
  oneLine.bestFit = true;
  // With an icon, the inset of 0.9 heights (90 in the same example) clears its right edge at 83.
  // It applies on both sides, so the caption stays centred on the whole button.
  parts.caption = Label(parts.object, "Caption", caption, oneLine, icon.empty() ? size.y * 0.3f : size.y * 0.9f, 0);
  parts.caption->wrap = false;
  return parts;
}

ButtonParts RoundIconButton(GameObject* parent, const std::string& name, Vec2 centre, float diameter, Color color,
                            const std::string& icon, Color iconTint, bool shadow) {
  ButtonParts parts;
  parts.object = Node(parent, name);
  PlaceTopLeft(parts.object, centre, {diameter, diameter});
  parts.face = AddShape(parts.object, ShapeKind::Circle, color);
  // The shadow copies the button's rectangle, so this has to follow PlaceTopLeft.
  if (shadow) SoftShadow(parts.object, diameter * 0.5f, 10, 8);
  parts.button = AddButton(parts.object);
  parts.icon = IconChild(parts.object, "Icon", icon, diameter * 0.58f, iconTint);
  return parts;
}

GameObject* Badge(GameObject* parent, const std::string& name, Vec2 centre, float diameter, Color color, Text** label) {
  GameObject* badge = Node(parent, name);
  PlaceTopLeft(badge, centre, {diameter, diameter});
  // This white disc shows as a rim 4 units wide around the coloured one, which is inset by 4: a
  // badge of 40 has an inner disc of 32. No part of the badge takes touches, so it does not block
  // the button below.
  AddShape(badge, ShapeKind::Circle, Color(1, 1, 1, 1))->raycastTarget = false;
  Image* inner = ShapeChild(badge, "Fill", ShapeKind::Circle, color);
  Fill(inner->gameObject(), 4, 4, 4, 4);
  LabelStyle style;
  style.size = diameter * 0.5f;
  style.bold = true;
  Text* text = Label(badge, "Count", "0", style);
  // Callers that never change the count may pass null.
  if (label) *label = text;
  return badge;
}

}  // namespace Quill::Ui
