#pragma once
// How the canvas sits in a target of another shape: uniformly scaled to fit and centred, with
// bars on the two remaining sides. Pure arithmetic, shared by drawing and by input.
#include <algorithm>

#include "platform/Math.h"

namespace Platform {

struct Letterbox {
  float scale = 1;  // target pixels per canvas unit
  Vec2 offset;      // target position of the canvas origin

  static Letterbox Fit(Vec2 canvas, Vec2 target) {
    if (canvas.x <= 0 || canvas.y <= 0 || target.x <= 0 || target.y <= 0) return {};
    float s = std::min(target.x / canvas.x, target.y / canvas.y);
    return {s, {(target.x - canvas.x * s) * 0.5f, (target.y - canvas.y * s) * 0.5f}};
  }
  Vec2 ToTarget(Vec2 canvasPoint) const { return canvasPoint * scale + offset; }
  Vec2 ToCanvas(Vec2 targetPoint) const { return (targetPoint - offset) / scale; }
  Affine2D Transform() const { return {scale, 0, 0, scale, offset.x, offset.y}; }
};

// A point in window coordinates (what mouse events report) to canvas units. On high-DPI screens
// the drawable has more pixels than the window has coordinates, and the canvas is fitted to the
// drawable.
inline Vec2 WindowPointToCanvas(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize, Vec2 canvasSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return {};
  Vec2 pixels{windowPoint.x * drawableSize.x / windowSize.x, windowPoint.y * drawableSize.y / windowSize.y};
  return Letterbox::Fit(canvasSize, drawableSize).ToCanvas(pixels);
}

}  // namespace Platform
