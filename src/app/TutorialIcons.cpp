// The hand, the question mark and the glow, designed on a 128-unit square like the other icons.
#include <algorithm>
#include <cmath>

#include "app/TutorialArt.h"

namespace Quill::Art {

namespace {

using Platform::Color;
using Platform::Vec2;
constexpr float kPi = 3.14159265f;
constexpr Color kOn{1, 1, 1, 1};
// The hand is shown large (about 170 canvas units), so it is made larger than the icons.
constexpr int kHandPixels = 160;

// A hand with the index finger pointing up and the other fingers curled; negative inside.
float Hand(Vec2 p) {
  float d = ArtRaster::SegmentDistance(p, {60, 18}, {60, 66}) - 12;      // index finger
  d = std::min(d, ArtRaster::BoxDistance(p, {44, 58}, {104, 110}, 18));  // palm
  d = std::min(d, ArtRaster::CircleDistance(p, {77, 63}, 11));           // curled fingers
  d = std::min(d, ArtRaster::CircleDistance(p, {91, 67}, 10.5f));
  d = std::min(d, ArtRaster::CircleDistance(p, {102, 75}, 9));
  d = std::min(d, ArtRaster::SegmentDistance(p, {50, 92}, {32, 74}) - 11);  // thumb
  return d;
}

float Cuff(Vec2 p) { return ArtRaster::BoxDistance(p, {52, 106}, {100, 124}, 6); }

ArtRaster HandIcon() {
  ArtRaster r(kHandPixels, kHandPixels, 128.0f / kHandPixels);
  const Color ink = Color::RGB(0x23303F), glove = Color::RGB(0xFFFFFF), crease = Color::RGB(0xC9D1DC),
              cuff = Color::RGB(0x2FA7E0);
  const Vec2 shadow{4, 6};
  r.Paint([&](Vec2 p) { return std::min(Hand(p - shadow), Cuff(p - shadow)) - 6; }, {10, 0}, {128, 128},
          Color(0.02f, 0.04f, 0.10f, 0.28f));
  r.Paint([](Vec2 p) { return std::min(Hand(p), Cuff(p)) - 5; }, {10, 0}, {128, 128}, ink);
  r.Paint(Hand, {14, 2}, {118, 116}, glove);
  r.Paint(Cuff, {50, 104}, {102, 126}, cuff);
  // Where the curled fingers meet, and the knuckle of the pointing one.
  r.Line({84, 66}, {84, 80}, 3, crease);
  r.Line({96, 72}, {96, 84}, 3, crease);
  r.Line({67, 64}, {67, 78}, 3, crease);
  r.Line({46, 88}, {56, 97}, 3, crease);
  return r;
}

ArtRaster HelpIcon() {
  ArtRaster r(96, 96, 128.0f / 96);
  const Vec2 c{64, 44};
  const float radius = 24, end = -40 * kPi / 180;
  const Vec2 hook{c.x + radius * std::cos(end), c.y - radius * std::sin(end)};
  r.Paint(
      [&](Vec2 p) {
        float d = ArtRaster::ArcDistance(p, c, radius, -40, 190);
        d = std::min(d, ArtRaster::SegmentDistance(p, hook, {64, 74}));
        d = std::min(d, ArtRaster::SegmentDistance(p, {64, 74}, {64, 82}));
        return d - 8;
      },
      {24, 8}, {104, 96}, kOn);
  r.Circle({64, 106}, 9.5f, kOn);
  return r;
}

ArtRaster GlowSprite() {
  ArtRaster r(96, 96, 128.0f / 96);
  // Two falloffs stacked: a bright middle that still fades out smoothly at the rim.
  r.Glow({64, 64}, 64, kOn);
  r.Glow({64, 64}, 44, kOn);
  return r;
}

}  // namespace

std::vector<std::pair<std::string, ArtRaster (*)()>> TutorialIconJobs() {
  return {{kHand, HandIcon}, {kHelp, HelpIcon}, {kGlow, GlowSprite}};
}

}  // namespace Quill::Art
