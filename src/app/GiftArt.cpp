// The gift box is designed on a 256-unit square and made at 320 pixels, the size it shows at
// on a large phone; the light and the sparkle are simpler and smaller.
#include "app/GiftArt.h"

#include <algorithm>
#include <cmath>

namespace Quill::Art {

namespace {

using Platform::Color;
using Platform::Vec2;

constexpr float kPi = 3.14159265f;
constexpr int kBoxPixels = 320;
constexpr float kBoxUnits = 256.0f / kBoxPixels;

const Color kWrapTop = Color::RGB(0xF25866), kWrapBottom = Color::RGB(0xC92F45);
const Color kLidTop = Color::RGB(0xFF6B77), kLidBottom = Color::RGB(0xE0404F);
const Color kInside = Color::RGB(0x6E1A2C);
const Color kRibbon = Color::RGB(0xFFC83D), kRibbonShade = Color::RGB(0xE39A1B), kRibbonLight = Color::RGB(0xFFE48A);

Vec2 Rotate(Vec2 p, Vec2 about, float degrees) {
  float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  Vec2 d = p - about;
  return {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
}

std::vector<Vec2> Rotated(std::vector<Vec2> points, Vec2 about, float degrees) {
  for (auto& p : points) p = Rotate(p, about, degrees);
  return points;
}

std::vector<Vec2> Rect(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// An ellipse turned by `degrees`: the distance is approximate away from the edge, exact enough
// for a one-pixel soft edge.
float EllipseDistance(Vec2 p, Vec2 c, float rx, float ry, float degrees) {
  Vec2 q = Rotate(p, c, -degrees) - c;
  float k = std::sqrt((q.x * q.x) / (rx * rx) + (q.y * q.y) / (ry * ry));
  return (k - 1) * std::min(rx, ry);
}

void Ellipse(ArtRaster& r, Vec2 c, float rx, float ry, float degrees, Color color) {
  float reach = std::max(rx, ry);
  r.Paint([=](Vec2 p) { return EllipseDistance(p, c, rx, ry, degrees); }, c - Vec2{reach, reach},
          c + Vec2{reach, reach}, color);
}

// A rounded box filled top to bottom with a gradient.
void GradientBox(ArtRaster& r, Vec2 min, Vec2 max, float radius, Color top, Color bottom) {
  r.Paint([=](Vec2 p) { return ArtRaster::BoxDistance(p, min, max, radius); }, min, max,
          [=](Vec2 p) { return Color::Lerp(top, bottom, (p.y - min.y) / std::max(1.0f, max.y - min.y)); });
}

// The bow: two loops with their inner shade, two tails and the knot, around `knot`.
void Bow(ArtRaster& r, Vec2 knot, float scale, float turn) {
  auto at = [&](Vec2 offset) { return Rotate(knot + offset * scale, knot, turn); };
  for (float side : {-1.0f, 1.0f}) {
    r.Polygon(Rotated({knot + Vec2{side * 6, 6} * scale, knot + Vec2{side * 30, 40} * scale,
                       knot + Vec2{side * 18, 46} * scale, knot + Vec2{side * 2, 10} * scale},
                      knot, turn),
              kRibbonShade);
    Ellipse(r, at({side * 30, -16}), 32 * scale, 18 * scale, turn + side * 24, kRibbon);
    Ellipse(r, at({side * 30, -14}), 17 * scale, 7 * scale, turn + side * 24, kRibbonShade);
    Ellipse(r, at({side * 36, -24}), 12 * scale, 4 * scale, turn + side * 24, kRibbonLight.WithAlpha(0.8f));
  }
  r.Circle(knot, 13 * scale, kRibbonShade);
  r.Circle(knot + Vec2{0, -1.5f} * scale, 10 * scale, kRibbon);
}

void Shadow(ArtRaster& r) { Ellipse(r, {128, 236}, 96, 11, 0, Color(0.05f, 0.07f, 0.12f, 0.22f)); }

// The box below its lid: the wrapping, a band of ribbon round it, the ribbon down the front and
// a soft shine on the left.
void Body(ArtRaster& r) {
  GradientBox(r, {50, 124}, {206, 230}, 12, kWrapTop, kWrapBottom);
  r.Box({178, 124}, {206, 230}, Color(0.25f, 0, 0.08f, 0.16f), 12);
  r.Box({50, 166}, {206, 188}, kRibbon);
  r.Box({50, 184}, {206, 188}, kRibbonShade);
  r.Box({114, 124}, {142, 230}, kRibbon);
  r.Box({136, 124}, {142, 230}, kRibbonShade);
  r.Box({119, 124}, {124, 230}, kRibbonLight.WithAlpha(0.7f));
  r.Box({60, 140}, {70, 214}, Color(1, 1, 1, 0.16f), 5);
}

ArtRaster GiftClosed() {
  ArtRaster r(kBoxPixels, kBoxPixels, kBoxUnits);
  Shadow(r);
  Body(r);
  // The lid's shadow on the box, then the lid with its ribbon.
  r.Box({50, 124}, {206, 136}, Color(0.2f, 0, 0.05f, 0.25f));
  GradientBox(r, {38, 92}, {218, 130}, 10, kLidTop, kLidBottom);
  r.Box({46, 98}, {120, 104}, Color(1, 1, 1, 0.28f), 3);
  r.Box({112, 92}, {144, 130}, kRibbon);
  r.Box({138, 92}, {144, 130}, kRibbonShade);
  Bow(r, {128, 88}, 1.0f, 0);
  return r;
}

ArtRaster GiftOpen() {
  ArtRaster r(kBoxPixels, kBoxPixels, kBoxUnits);
  Shadow(r);
  // Light spilling out of the open box, behind its front.
  r.Glow({128, 118}, 110, Color::RGB(0xFFF1B8, 0.85f));
  // The inside: the far wall seen over the front edge.
  r.Box({54, 108}, {202, 130}, kInside, 8);
  r.Box({54, 108}, {202, 114}, Color::RGB(0x8E2A3C), 4);
  Body(r);
  // The rim of the opening.
  r.Box({46, 120}, {210, 132}, kLidBottom, 5);
  r.Box({112, 120}, {144, 132}, kRibbonShade);
  // The lid, flung up to the left and turned, with the bow still on it.
  const Vec2 lidCentre{70, 56};
  const float turn = -30;
  auto lid = [&](Vec2 min, Vec2 max) { return Rotated(Rect(lidCentre + min, lidCentre + max), lidCentre, turn); };
  r.Polygon(lid({-86, -14}, {86, 20}), kLidBottom);
  r.Polygon(lid({-86, -18}, {86, 12}), kLidTop);
  r.Polygon(lid({-16, -18}, {16, 20}), kRibbon);
  r.Polygon(lid({10, -18}, {16, 20}), kRibbonShade);
  Bow(r, Rotate(lidCentre + Vec2{0, -20}, lidCentre, turn), 0.8f, turn);
  return r;
}

// Soft beams of warm light round the centre, fading outwards.
ArtRaster GiftRays() {
  constexpr int kRays = 14;
  ArtRaster r(256, 256);
  const Vec2 c{128, 128};
  const float reach = 126;
  r.Paint(
      [=](Vec2 p) {
        Vec2 d = p - c;
        float angle = std::atan2(d.y, d.x);
        float sector = 2 * kPi / kRays;
        float along = std::fmod(angle + 2 * kPi, sector) - sector * 0.5f;
        // Distance to the wedge's edges, in pixels at that radius.
        float wedge = std::fabs(along) * d.Length() - sector * 0.22f * d.Length();
        return std::max(wedge, d.Length() - reach);
      },
      {0, 0}, {256, 256},
      [=](Vec2 p) {
        float t = Vec2::Distance(p, c) / reach;
        return Color::RGB(0xFFE7A0, 0.75f * std::max(0.0f, 1 - t) * std::max(0.0f, 1 - t));
      });
  return r;
}

ArtRaster Sparkle() {
  ArtRaster r(64, 64);
  std::vector<Vec2> star;
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4, rad = i % 2 ? 7.0f : 30.0f;
    star.push_back({32 + rad * std::cos(a), 32 + rad * std::sin(a)});
  }
  r.Polygon(star, Color(1, 1, 1, 1));
  r.Glow({32, 32}, 16, Color(1, 1, 1, 0.9f));
  return r;
}

}  // namespace

std::vector<std::pair<std::string, ArtRaster (*)()>> GiftArtJobs() {
  return {{kGiftClosed, GiftClosed}, {kGiftOpen, GiftOpen}, {kGiftRays, GiftRays}, {kSparkle, Sparkle}};
}

}  // namespace Quill::Art
