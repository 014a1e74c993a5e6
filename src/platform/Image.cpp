/*
 * Keeps the shape settings and turns them into one box command on each draw.
 */
#include "platform/Image.h"

#include "platform/DrawContext.h"
#include "platform/GameObject.h"

namespace Platform {

void Image::SetShape(ShapeKind shape, float parameter) {
  shape_ = shape;
  if (shape == ShapeKind::Ring)
    thickness = parameter;
  else
    radius = parameter;
}

void Image::SetSprite(const std::string& name) {
  sprite_ = name;
  shape_ = name.empty() ? ShapeKind::Solid : ShapeKind::Sprite;
}

void Image::Draw(DrawContext& ctx) {
  DrawCommand& cmd = ctx.AddBox(DrawCommand::Kind::Shape, rectTransform().LocalRect(), color_);
  cmd.shape = shape_;
  cmd.radius = radius;
  cmd.thickness = thickness;
  cmd.color2 = color2;
  // `sprite_` outlives a later SetShape to another kind, so the name is passed on only while the
  // shape is Sprite.
  if (shape_ == ShapeKind::Sprite) cmd.sprite = sprite_;
}

}  // namespace Platform
