#pragma once
// What a Graphic needs while adding its draw commands: the list, the inherited alpha and the
// object's transform, already converted to the draw list's canvas space (top-left, y down).
#include "platform/DrawList.h"
#include "platform/Math.h"

namespace Platform {

class RectTransform;

struct DrawContext {
  DrawList& list;
  float alpha = 1;       // product of the fade-group alphas above and on the object
  Affine2D world;        // the object's local space (pivot origin, y up) -> canvas, y up
  std::size_t used = 0;  // commands of `list` filled so far this frame (the rest are reused)

  explicit DrawContext(DrawList& l) : list(l) {}

  // Local space of the object -> draw-list canvas space (y down).
  Affine2D CanvasFromLocal() const;
  // A cleared command of `kind` at the end of the list; earlier frames' storage is reused.
  DrawCommand& Add(DrawCommand::Kind kind);
  // A command whose local box is `localRect` (object local space, y up) of the current object.
  DrawCommand& AddBox(DrawCommand::Kind kind, const Rect& localRect, Color color);
  // Drops the commands after `used` (call once at the end of the frame).
  void Finish();
};

}  // namespace Platform
