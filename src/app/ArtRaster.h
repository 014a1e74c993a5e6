#pragma once
// A tiny anti-aliased rasteriser for the art the game draws itself (icons and travel
// backgrounds): shapes are signed-distance functions painted with a one-pixel soft edge, only
// inside their bounding box, composited "over" in straight-alpha RGBA.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace Quill {

class ArtRaster {
 public:
  using Vec2 = Platform::Vec2;
  using Color = Platform::Color;
  // Signed distance in pixels from a point to a shape's edge: negative inside.
  using Distance = std::function<float(Vec2)>;

  // `unitsPerPixel` lets a picture drawn in one set of units be made at a smaller size: every
  // coordinate and distance below is in those units.
  ArtRaster(int width, int height, float unitsPerPixel = 1.0f);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Fills everything: a vertical gradient from `top` to `bottom`.
  void VerticalGradient(Color top, Color bottom, float fromY = 0, float toY = -1);
  // Paints a shape, limited to the box [min, max] in pixels (y down).
  void Paint(const Distance& shape, Vec2 min, Vec2 max, Color color);
  // The same with a colour per pixel.
  void Paint(const Distance& shape, Vec2 min, Vec2 max, const std::function<Color(Vec2)>& color);
  // Paint for any callable shape and fill, inlined into the pixel loop (the basic shapes below
  // use it: a call through std::function per pixel costs as much as the distance itself).
  template <class Shape, class Fill>
  void PaintWith(const Shape& shape, Vec2 min, Vec2 max, const Fill& fill);

  void Circle(Vec2 centre, float radius, Color color);
  void Ring(Vec2 centre, float radius, float thickness, Color color);
  void Box(Vec2 min, Vec2 max, Color color, float cornerRadius = 0);
  void Line(Vec2 a, Vec2 b, float thickness, Color color);  // round caps
  void Polygon(const std::vector<Vec2>& points, Color color);
  // Cuts a shape out of what is drawn so far.
  void Erase(const Distance& shape, Vec2 min, Vec2 max);
  // A soft round glow fading from `color` at the centre to nothing at `radius`.
  void Glow(Vec2 centre, float radius, Color color);

  // Signed distances, for composing shapes (min = union, max = intersection).
  static float CircleDistance(Vec2 p, Vec2 centre, float radius);
  static float BoxDistance(Vec2 p, Vec2 min, Vec2 max, float cornerRadius);
  static float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);
  static float PolygonDistance(Vec2 p, const std::vector<Vec2>& points);
  // Distance to a circular arc running counter-clockwise (as seen on screen) from `fromDegrees`
  // to `toDegrees`; 0 degrees points right.
  static float ArcDistance(Vec2 p, Vec2 centre, float radius, float fromDegrees, float toDegrees);

  // 8-bit straight-alpha RGBA, rows top to bottom (what the sprite registry takes).
  std::vector<std::uint8_t> ToRgba8() const;
  // Passes every pixel through `grade` (a colour grade over the finished picture).
  void Grade(const std::function<Color(Color)>& grade);

 private:
  void Blend(int x, int y, Color c, float coverage);
  struct Span {
    int x0, y0, x1, y1;
  };
  Span PixelSpan(Vec2 min, Vec2 max) const;  // the pixels a shape within [min, max] may touch
  int width_, height_;
  float k_ = 1;                // units per pixel
  std::vector<Color> pixels_;  // straight alpha
};

template <class Shape, class Fill>
void ArtRaster::PaintWith(const Shape& shape, Vec2 min, Vec2 max, const Fill& fill) {
  const Span span = PixelSpan(min, max);
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) {
      Vec2 p{(x + 0.5f) * k_, (y + 0.5f) * k_};
      float coverage = std::clamp(0.5f - shape(p) / k_, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, fill(p), coverage);
    }
}

}  // namespace Quill
