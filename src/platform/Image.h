#pragma once
// A filled shape or a named sprite over the element's rectangle, tinted by its colour.
#include <string>

#include "platform/DrawList.h"
#include "platform/Graphic.h"

namespace Platform {

class Image : public Graphic {
 public:
  ShapeKind shape() const { return shape_; }
  void SetShape(ShapeKind shape) { shape_ = shape; }
  // Shape with its parameter in one call: the corner radius (RoundedRect, Gradient) or the
  // ring width (Ring), in local units.
  void SetShape(ShapeKind shape, float parameter);

  float radius = 0;          // corner radius of RoundedRect (and of a rounded Gradient)
  float thickness = 4;       // line width of Ring
  Color color2{0, 0, 0, 1};  // bottom colour of Gradient (`color()` is the top)

  // Draws a vertical gradient from `top` to `bottom`.
  void SetGradient(Color top, Color bottom) {
    shape_ = ShapeKind::Gradient;
    color_ = top;
    color2 = bottom;
  }
  // Shows the named sprite (stretched over the rectangle); an empty name goes back to Solid.
  void SetSprite(const std::string& name);
  const std::string& sprite() const { return sprite_; }

  void Draw(DrawContext& ctx) override;  // the shape, or the sprite when one is set

 private:
  ShapeKind shape_ = ShapeKind::Solid;
  std::string sprite_;
};

}  // namespace Platform
