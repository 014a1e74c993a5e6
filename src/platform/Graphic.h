#pragma once
// Base of everything the UI draws: a colour and whether raycasts can hit it.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {

struct DrawContext;

class Graphic : public Component {
 public:
  Color color() const { return color_; }  // the tint the element is drawn with
  void SetColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  // Whether a raycast stops at this element (true by default).
  bool raycastTarget = true;

  // Adds this element's draw commands; `ctx` carries the inherited alpha and clip state.
  virtual void Draw(DrawContext& ctx) = 0;
  // Whether a point in screen (canvas) space lies on this element; the rectangle by default.
  virtual bool HitTest(Vec2 screenPoint) const;

 protected:
  Color color_{1, 1, 1, 1};
};

}  // namespace Platform
