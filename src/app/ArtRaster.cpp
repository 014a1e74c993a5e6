/*
 * Draws shapes into a float pixel buffer by measuring, at each pixel's centre, the distance to the
 * shape's edge. Callers give coordinates in units; PixelSpan turns a bounding box into pixel
 * limits, PaintWith turns distance into coverage, and Blend composites the colour. Erase follows
 * the same path but lowers alpha, while Glow and VerticalGradient work out their own pixels.
 * Painting order matters, since each call works on what is already there. ToRgba8 converts the
 * result without changing the buffer.
 */
#include "app/ArtRaster.h"

#include <algorithm>
#include <cmath>

namespace Quill {

using Platform::Color;
using Platform::Vec2;

namespace {
// A fill of one colour.
auto Solid(Color color) {
  return [color](Vec2) { return color; };
}
}  // namespace

// Sizes are raised to at least 1 and a scale that is not positive becomes 1, so the buffer is
// never empty and dividing by k_ is valid.
ArtRaster::ArtRaster(int width, int height, float unitsPerPixel)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      k_(unitsPerPixel > 0 ? unitsPerPixel : 1),
      pixels_(size_t(width_) * height_, Color(0, 0, 0, 0)) {}

// Straight-alpha "over": colours are weighted by their alphas, then divided by the combined alpha.
// Half-covered opaque red on opaque blue gives outA 1 with red 0.5 and blue 0.5; on a transparent
// pixel the result is just the new colour. The caller must keep x and y inside the picture, as
// nothing here checks them.
void ArtRaster::Blend(int x, int y, Color c, float coverage) {
  float a = c.a * coverage;
  if (a <= 0) return;
  Color& d = pixels_[size_t(y) * width_ + x];
  float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

void ArtRaster::VerticalGradient(Color top, Color bottom, float fromY, float toY) {
  fromY /= k_;
  // A negative toY stands for the bottom row. The span below is at least one pixel, so equal ends
  // do not divide by zero.
  toY = toY < 0 ? float(height_) : toY / k_;
  float span = std::max(1.0f, toY - fromY);
  for (int y = 0; y < height_; ++y) {
    Color c = Color::Lerp(top, bottom, (y + 0.5f - fromY) / span);
    for (int x = 0; x < width_; ++x) Blend(x, y, c, 1);
  }
}

ArtRaster::Span ArtRaster::PixelSpan(Vec2 min, Vec2 max) const {
  min = min / k_;
  max = max / k_;
  // One pixel is added on each side for the soft edge, then the limits are clamped to the picture.
  // A box wholly outside gives a start beyond its end, so the loops do not run.
  return {std::max(0, int(std::floor(min.x)) - 1), std::max(0, int(std::floor(min.y)) - 1),
          std::min(width_ - 1, int(std::ceil(max.x)) + 1), std::min(height_ - 1, int(std::ceil(max.y)) + 1)};
}

void ArtRaster::Paint(const Distance& shape, Vec2 min, Vec2 max, const std::function<Color(Vec2)>& color) {
  PaintWith(shape, min, max, color);
}

void ArtRaster::Paint(const Distance& shape, Vec2 min, Vec2 max, Color color) {
  PaintWith(shape, min, max, Solid(color));
}

void ArtRaster::Erase(const Distance& shape, Vec2 min, Vec2 max) {
  const Span span = PixelSpan(min, max);
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x) {
      // Coverage is 0.5 on the edge itself, 1 from half a pixel inside and 0 from half a pixel
      // outside.
      float coverage = std::clamp(0.5f - shape({(x + 0.5f) * k_, (y + 0.5f) * k_}) / k_, 0.0f, 1.0f);
      pixels_[size_t(y) * width_ + x].a *= 1 - coverage;
    }
}

void ArtRaster::Circle(Vec2 centre, float radius, Color color) {
  PaintWith([=](Vec2 p) { return CircleDistance(p, centre, radius); }, centre - Vec2{radius, radius},
            centre + Vec2{radius, radius}, Solid(color));
}

void ArtRaster::Ring(Vec2 centre, float radius, float thickness, Color color) {
  // The stroke lies inside the radius: radius 10 with thickness 4 has its middle line at 8 and
  // covers 6 to 10.
  PaintWith([=](Vec2 p) { return std::fabs(CircleDistance(p, centre, radius - thickness * 0.5f)) - thickness * 0.5f; },
            centre - Vec2{radius, radius}, centre + Vec2{radius, radius}, Solid(color));
}

void ArtRaster::Box(Vec2 min, Vec2 max, Color color, float cornerRadius) {
  PaintWith([=](Vec2 p) { return BoxDistance(p, min, max, cornerRadius); }, min, max, Solid(color));
}

void ArtRaster::Line(Vec2 a, Vec2 b, float thickness, Color color) {
  float r = thickness * 0.5f;
  // The box grows by half the thickness, or the round caps would be cut off.
  Vec2 lo{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r}, hi{std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
  PaintWith([=](Vec2 p) { return SegmentDistance(p, a, b) - r; }, lo, hi, Solid(color));
}

void ArtRaster::Polygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  Vec2 lo = points[0], hi = points[0];
  for (auto q : points) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  PaintWith([&points](Vec2 p) { return PolygonDistance(p, points); }, lo, hi, Solid(color));
}

void ArtRaster::Glow(Vec2 centre, float radius, Color color) {
  centre = centre / k_;
  radius /= k_;
  int x0 = std::max(0, int(centre.x - radius)), x1 = std::min(width_ - 1, int(centre.x + radius));
  int y0 = std::max(0, int(centre.y - radius)), y1 = std::min(height_ - 1, int(centre.y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Centre and radius are in pixels by now. Squaring the falloff leaves a quarter of the
      // strength halfway out.
      float d = Vec2::Distance({x + 0.5f, y + 0.5f}, centre) / radius;
      if (d < 1) Blend(x, y, color, (1 - d) * (1 - d));
    }
}

float ArtRaster::CircleDistance(Vec2 p, Vec2 centre, float radius) { return Vec2::Distance(p, centre) - radius; }

float ArtRaster::BoxDistance(Vec2 p, Vec2 min, Vec2 max, float cornerRadius) {
  Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // The corner radius cannot exceed half the shorter side. Below, the point is folded into one
  // quadrant and measured against the box shrunk by r; taking r off again rounds the corners.
  float r = std::min({cornerRadius, half.x, half.y});
  Vec2 q{std::fabs(p.x - centre.x) - half.x + r, std::fabs(p.y - centre.y) - half.y + r};
  Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float ArtRaster::SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Vec2::Dot(ba, ba);
  // Clamping keeps the nearest point between the ends; a segment of no length is treated as the
  // point a.
  float h = len2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

// Exact distance to a simple polygon, with the sign from the even-odd winding.
float ArtRaster::PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  // Distances stay squared until the return, so one square root serves the whole polygon.
  float d = Vec2::Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    float len2 = Vec2::Dot(e, e);
    float h = len2 > 0 ? std::clamp(Vec2::Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 b = w - e * h;
    d = std::min(d, Vec2::Dot(b, b));
    // The sign flips for each edge crossed by a horizontal ray from p, so an odd count ends
    // negative, meaning inside. Using >= at one end and < at the other keeps a shared vertex from
    // counting twice.
    bool c1 = (p.y >= v[i].y), c2 = (p.y < v[j].y), c3 = (e.x * w.y > e.y * w.x);
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float ArtRaster::ArcDistance(Vec2 p, Vec2 centre, float radius, float fromDegrees, float toDegrees) {
  constexpr float kDegrees = 180.0f / 3.14159265f;
  // Adding 720 keeps the remainder positive across 0 degrees: from 350 to 10 gives 380, hence a
  // span of 20. Equal angles give 0, which is taken as the full circle.
  float span = std::fmod(toDegrees - fromDegrees + 720.0f, 360.0f);
  if (span == 0) span = 360;
  // Y is negated because it grows downwards while angles run counter-clockwise.
  float angle = std::atan2(-(p.y - centre.y), p.x - centre.x) * kDegrees;
  float along = std::fmod(angle - fromDegrees + 720.0f, 360.0f);
  if (along <= span) return std::fabs(Vec2::Distance(p, centre) - radius);
  auto end = [&](float degrees) {
    float a = degrees / kDegrees;
    return centre + Vec2{std::cos(a) * radius, -std::sin(a) * radius};
  };
  return std::min(Vec2::Distance(p, end(fromDegrees)), Vec2::Distance(p, end(toDegrees)));
}

void ArtRaster::Grade(const std::function<Color(Color)>& grade) {
  for (Color& p : pixels_) p = grade(p);
}

std::vector<std::uint8_t> ArtRaster::ToRgba8() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  // Round to nearest (a library call per channel would cost more than the rest of the picture).
  // Only positive values reach the cast, where adding a half and truncating rounds correctly.
  auto byte = [](float v) {
    // Values above 1 are capped and those not above 0 become 0; 0.5 becomes 128.
    return v > 0 ? std::uint8_t(std::min(v, 1.0f) * 255 + 0.5f)  // NOLINT(bugprone-incorrect-roundings)
                 : std::uint8_t(0);
  };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    out[i * 4 + 0] = byte(pixels_[i].r);
    out[i * 4 + 1] = byte(pixels_[i].g);
    out[i * 4 + 2] = byte(pixels_[i].b);
    out[i * 4 + 3] = byte(pixels_[i].a);
  }
  return out;
}

}  // namespace Quill
