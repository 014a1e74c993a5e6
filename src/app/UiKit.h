#pragma once
// Small helpers the scene builders share: making objects, placing them on the canvas in
// top-left terms, and the few composite widgets every screen uses (cards with soft shadows,
// pill buttons, icon buttons, badges).
#include <string>

#include "platform/DrawList.h"
#include "platform/Math.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace Platform

namespace Quill::Ui {

using Platform::Color;
using Platform::GameObject;
using Platform::Vec2;

GameObject* Node(GameObject* parent, const std::string& name);

// Placement inside the parent. `anchor` and `pivot` are fractions of the parent / own size
// (0,0 bottom-left); `offset` is in canvas units, y up.
void Place(GameObject* object, Vec2 anchor, Vec2 size, Vec2 offset = {}, Vec2 pivot = {0.5f, 0.5f});
// Centre at (x, y) measured from the parent's top-left corner, y down (how layouts are drawn up).
void PlaceTopLeft(GameObject* object, Vec2 centreFromTopLeft, Vec2 size);
// Fills the parent with insets (left, bottom, right, top).
void Fill(GameObject* object, float left = 0, float bottom = 0, float right = 0, float top = 0);

Platform::Image* AddShape(GameObject* object, Platform::ShapeKind shape, Color color, float parameter = 0);
Platform::Image* AddSprite(GameObject* object, const std::string& sprite, Color tint = {1, 1, 1, 1});
// A child filling its parent that draws a shape.
Platform::Image* ShapeChild(GameObject* parent, const std::string& name, Platform::ShapeKind shape, Color color,
                            float parameter = 0);
// A child icon of `size` centred in the parent (shifted by `offset`).
Platform::Image* IconChild(GameObject* parent, const std::string& name, const std::string& sprite, float size,
                           Color tint = {1, 1, 1, 1}, Vec2 offset = {});

struct LabelStyle {
  float size = 44;
  Color color{1, 1, 1, 1};
  bool bold = false;
  Platform::TextAlign align = Platform::TextAlign::Center;
  Platform::TextVAlign valign = Platform::TextVAlign::Middle;
  bool bestFit = false;  // shrink to fit the rectangle
};
// A label filling its parent (with optional insets).
Platform::Text* Label(GameObject* parent, const std::string& name, const std::string& text, const LabelStyle& style,
                      float insetX = 0, float insetY = 0);

// A soft shadow behind a rounded shape: a few stacked translucent rounded rectangles, drawn
// before (below) the object's own graphic. Added as the first child of `parent`'s parent.
void SoftShadow(GameObject* card, float radius, float spread = 14, float drop = 10, float strength = 1);

// Shadow layers as children of `object`: add them before its face and content.
void ShadowLayers(GameObject* object, float radius, float spread = 14, float drop = 10, float strength = 1);

// A rounded card with a soft shadow: the card object holds the shadow and a "Face" child with
// the rounded shape, then whatever the caller adds; scaling or fading the card takes all along.
GameObject* Card(GameObject* parent, const std::string& name, Vec2 centreFromTopLeft, Vec2 size, Color color,
                 float radius, bool shadow = true);

Platform::Image* CardFace(GameObject* card);

// Makes `object` a button that ticks when tapped, unless what the tap does makes a sound of its
// own. Every button of the game is made this way (the board's cells excepted).
Platform::Button* AddButton(GameObject* object);
// The same for a list row, whose taps while it is locked are reported (Tessary::ListItemButton).
Platform::Button* AddListItemButton(GameObject* object);

struct ButtonParts {
  GameObject* object = nullptr;
  Platform::Button* button = nullptr;
  Platform::Image* face = nullptr;
  Platform::Text* caption = nullptr;
  Platform::Image* icon = nullptr;
};
// A rounded button with a caption (and an optional icon left of it).
ButtonParts PillButton(GameObject* parent, const std::string& name, Vec2 centreFromTopLeft, Vec2 size, Color color,
                       const std::string& caption, const LabelStyle& style, const std::string& icon = "");
// A round button showing an icon; its face is the button object's own image, so it can be
// re-ordered or tinted as one. Its shadow (optional) is a sibling: only for buttons that never
// hide or move.
ButtonParts RoundIconButton(GameObject* parent, const std::string& name, Vec2 centreFromTopLeft, float diameter,
                            Color color, const std::string& icon, Color iconTint = {1, 1, 1, 1}, bool shadow = false);

// A small round counter on a button's corner; returns the badge object and its label.
GameObject* Badge(GameObject* parent, const std::string& name, Vec2 centreFromTopLeft, float diameter, Color color,
                  Platform::Text** label);

}  // namespace Quill::Ui
