// Travel backgrounds: a sky gradient, a sun or moon, and silhouettes in two or three depth layers
// (far layers lighter, near layers darker), drawn at a quarter of the canvas and stretched over it.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>

#include "app/ArtRaster.h"
#include "app/ProceduralArt.h"
#include "app/ReleaseFreedMemory.h"
#include "app/Theme.h"
#include "platform/Sprites.h"

namespace Quill::Art {

namespace {

using Platform::Color;
using Platform::Vec2;
// The scenes below give their coordinates in these pixels, with y growing downwards. Shapes may
// start or end outside the canvas, so that clouds, houses and hills run off its edges.
constexpr int kW = 270, kH = 480;
constexpr float kPi = 3.14159265f;

// A small deterministic generator, so every run draws the same pictures.
struct Dice {
  std::uint32_t state;
  // The multiplier is odd, so different seeds always give different starting states.
  explicit Dice(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
  // The state wraps modulo 2^32. Its upper 24 bits fit a float exactly, so the result runs from 0
  // up to, but never reaching, 1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }
  // Each call uses up one number of the sequence. Adding or removing a call in a scene therefore
  // changes every random shape drawn after it.
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// One scene's palette. A scene need not use every entry: "night" paints its moon with `sun` and
// leaves `mid` alone.
struct Sky {
  Color top, bottom, sun, far, mid, near;
};

// Has to come before the other layers of a scene, since the gradient is the backdrop they are
// painted on. The glow reaches 3.2 times the disc's radius: 108.8 for a sun of 34.
void SkyAndSun(ArtRaster& r, const Sky& s, Vec2 sun, float sunRadius) {
  r.VerticalGradient(s.top, s.bottom);
  r.Glow(sun, sunRadius * 3.2f, s.sun.WithAlpha(0.35f));
  r.Circle(sun, sunRadius, s.sun);
}

// A cloud is a rounded bar with two circles on it. `w` is half the bar's width, so clouds are 60
// to 120 wide, and their centres may lie up to 20 outside either side.
void Clouds(ArtRaster& r, Dice& dice, int count, float top, float bottom, Color color) {
  for (int i = 0; i < count; ++i) {
    Vec2 c{dice.Range(-20, kW + 20), dice.Range(top, bottom)};
    float w = dice.Range(30, 60);
    r.Box({c.x - w, c.y - 6}, {c.x + w, c.y + 8}, color, 7);
    r.Circle({c.x - w * 0.3f, c.y - 4}, w * 0.32f, color);
    r.Circle({c.x + w * 0.2f, c.y - 8}, w * 0.42f, color);
  }
}

// Fills the width from left to right with houses of random size, leaving gaps of 1 to 6. `baseY`
// is only the level heights are measured from: the boxes run on to the bottom of the canvas, so a
// nearer layer can cover their feet without a gap showing.
void Buildings(ArtRaster& r, Dice& dice, float baseY, float minH, float maxH, Color color, Color windows, bool spires) {
  float x = -10;
  while (x < kW + 10) {
    float w = dice.Range(18, 42), h = dice.Range(minH, maxH);
    r.Box({x, baseY - h}, {x + w, float(kH)}, color, 1.5f);
    // The order of the test matters: without `spires` no number is drawn from the dice.
    if (spires && dice.Next() < 0.25f) r.Line({x + w / 2, baseY - h}, {x + w / 2, baseY - h - 18}, 2, color);
    // A colour with zero alpha means no windows, and again takes nothing from the dice. Otherwise
    // a little under half the places on a 7 by 9 grid are lit; a house 20 wide has two columns, at
    // 5 and 12 from its left side.
    if (windows.a > 0)
      for (float wy = baseY - h + 8; wy < baseY - 6; wy += 9)
        for (float wx = x + 5; wx < x + w - 6; wx += 7)
          if (dice.Next() < 0.45f) r.Box({wx, wy}, {wx + 3, wy + 4}, windows);
    x += w + dice.Range(1, 6);
  }
}

// Paints everything below a wavy line made of two sines of different frequency, so that the line
// does not repeat evenly. `waves` counts half periods of the slower one: 2 gives one full wave
// across the canvas.
void Hills(ArtRaster& r, Dice& dice, float baseY, float amplitude, Color color, float waves) {
  float phase = dice.Range(0, 2 * kPi);
  r.Paint(
      [=](Vec2 p) {
        // Distances handed to Paint are negative inside the shape, here below the line. The
        // weights 0.6 and 0.4 add up to 1, so with `baseY` 360 and `amplitude` 30 the line stays
        // between 330 and 390, and the painted area, starting at 324, never cuts off a crest.
        float ground = baseY - amplitude * (0.6f * std::sin(p.x / kW * waves * kPi + phase) +
                                            0.4f * std::sin(p.x / kW * waves * 2.3f * kPi + phase * 1.7f));
        return ground - p.y;
      },
      {0, baseY - amplitude * 1.2f}, {float(kW), float(kH)}, color);
}

// `fromY` must be less than `kH`, because the colour blend divides by their difference. It gives
// `top` at the water line and `bottom` at the canvas's lower edge.
void Water(ArtRaster& r, float fromY, Color top, Color bottom) {
  r.Paint([=](Vec2 p) { return fromY - p.y; }, {0, fromY}, {float(kW), float(kH)},
          [=](Vec2 p) { return Color::Lerp(top, bottom, (p.y - fromY) / (kH - fromY)); });
  for (int i = 0; i < 14; ++i) {
    // The glints are spread without the dice: stepping by 67 modulo 270 starts them at 0, 67, 134,
    // 201, 268, 65 and so on. Water therefore leaves the random sequence of the scene untouched.
    float y = fromY + 8 + i * (kH - fromY) / 14.0f, x = float((i * 67) % kW);
    r.Line({x, y}, {x + 26 + i, y}, 1.6f, Color(1, 1, 1, 0.18f));
  }
}

// Each mountain is a triangle standing on a block that reaches the bottom of the canvas, with a
// height between 60 and 100 percent of `height`. A `snow` colour with zero alpha leaves the peaks
// bare.
void Peaks(ArtRaster& r, Dice& dice, float baseY, float height, Color color, Color snow, int count) {
  for (int i = 0; i < count; ++i) {
    float cx = dice.Range(-30, kW + 30), h = dice.Range(height * 0.6f, height), w = dice.Range(70, 130);
    r.Polygon({{cx - w, float(kH)}, {cx - w, baseY}, {cx, baseY - h}, {cx + w, baseY}, {cx + w, float(kH)}}, color);
    // The outer corners of the cap lie exactly on the slopes: 28 percent of the way out, the slope
    // has dropped by 28 percent of `h`, which is `baseY - h * 0.72f`. The two points between them
    // make the ragged lower edge.
    if (snow.a > 0)
      r.Polygon({{cx, baseY - h},
                 {cx + w * 0.28f, baseY - h * 0.72f},
                 {cx + w * 0.08f, baseY - h * 0.76f},
                 {cx - w * 0.1f, baseY - h * 0.68f},
                 {cx - w * 0.28f, baseY - h * 0.72f}},
                snow);
  }
}

// Stacks four tiers upwards, `y` being the foot of the next one. Half the roof width shrinks from
// 46 to 22 and each tier is 25 high, all times `scale`. At `baseY` 410 and scale 1.3 the last roof
// ends at 280 and the mast at 251.4.
void Pagoda(ArtRaster& r, float cx, float baseY, float scale, Color color) {
  float y = baseY;
  for (int tier = 0; tier < 4; ++tier) {
    float w = (46 - tier * 8) * scale, h = 16 * scale;
    r.Box({cx - w * 0.55f, y - h}, {cx + w * 0.55f, y}, color);
    r.Polygon(
        {{cx - w, y - h}, {cx + w, y - h}, {cx + w * 0.6f, y - h - 9 * scale}, {cx - w * 0.6f, y - h - 9 * scale}},
        color);
    y -= h + 9 * scale;
  }
  r.Line({cx, y}, {cx, y - 22 * scale}, 2.5f * scale, color);
}

// The parts overlap on purpose so no seam shows: the circle reaches down to 26 above `baseY`, well
// inside the hall whose top is at 40, and the spike starts 2 below the circle's top (times
// `scale`). The hall and side towers run to the bottom of the canvas.
void Dome(ArtRaster& r, float cx, float baseY, float scale, Color color) {
  r.Box({cx - 40 * scale, baseY - 40 * scale}, {cx + 40 * scale, float(kH)}, color);
  r.Circle({cx, baseY - 52 * scale}, 26 * scale, color);
  r.Polygon({{cx - 6 * scale, baseY - 76 * scale}, {cx, baseY - 96 * scale}, {cx + 6 * scale, baseY - 76 * scale}},
            color);
  for (float side : {-1.f, 1.f}) {
    float mx = cx + side * 56 * scale;
    r.Box({mx - 5 * scale, baseY - 90 * scale}, {mx + 5 * scale, float(kH)}, color);
    r.Circle({mx, baseY - 92 * scale}, 7 * scale, color);
  }
}

// Only the vertical measures follow `height`; the widths are fixed, from 68 at the foot to 10 at
// the top. Unlike Buildings and Dome, the shape ends at `baseY`.
void Tower(ArtRaster& r, float cx, float baseY, float height, Color color) {
  r.Polygon({{cx - 34, baseY}, {cx - 5, baseY - height}, {cx + 5, baseY - height}, {cx + 34, baseY}}, color);
  r.Box({cx - 22, baseY - height * 0.42f}, {cx + 22, baseY - height * 0.38f}, color, 2);
  r.Box({cx - 14, baseY - height * 0.7f}, {cx + 14, baseY - height * 0.66f}, color, 2);
  r.Line({cx, baseY - height}, {cx, baseY - height - 30}, 2, color);
}

void Palm(ArtRaster& r, float x, float baseY, float height, Color color) {
  r.Paint(
      [=](Vec2 p) {
        // `t` goes from 0 at the foot to 1 at the crown, so `height` must not be zero. The trunk
        // leans by the square of `t`: halfway up it has moved 3.5 of its 14 units, and its half
        // width has gone from 3.5 to 2.75. The outer max cuts it off at both ends.
        float t = std::clamp((baseY - p.y) / height, 0.0f, 1.0f);
        float trunkX = x + 14 * t * t;
        return std::max(std::fabs(p.x - trunkX) - (3.5f - 1.5f * t), std::max(p.y - baseY, baseY - height - p.y));
      },
      {x - 6, baseY - height}, {x + 20, baseY}, color);
  Vec2 top{x + 14, baseY - height};
  for (int i = 0; i < 6; ++i) {
    // The six leaves fan out from 9 to 171 degrees. Their tips lie between 0 and 14 below the
    // crown, so the outer leaves droop while the middle ones stay almost level with it.
    float a = kPi * (0.05f + i * 0.18f);
    Vec2 tip = top + Vec2{std::cos(a) * 34, -std::sin(a) * 14 + 14};
    r.Line(top, tip, 4, color);
  }
}

void Pine(ArtRaster& r, float x, float baseY, float h, Color color) {
  r.Polygon({{x - h * 0.28f, baseY}, {x, baseY - h}, {x + h * 0.28f, baseY}}, color);
}

void Boat(ArtRaster& r, float x, float y, float s, Color color) {
  r.Polygon({{x - 20 * s, y}, {x + 20 * s, y}, {x + 13 * s, y + 7 * s}, {x - 13 * s, y + 7 * s}}, color);
  r.Polygon({{x, y - 2}, {x, y - 30 * s}, {x + 15 * s, y - 4}}, color);
}

// The dark look's pictures are the same scenes after dusk: dimmed and cooled towards a night
// blue, so the board's dark faces and pale text sit on them as on the popups' slate, while the
// lit windows, the sun and the snow still show.
void NightGrade(ArtRaster& r) {
  // White becomes (0.335, 0.39, 0.53) and black (0.035, 0.05, 0.11), so no channel can leave the
  // range 0 to 1 and the order of light and dark is kept.
  r.Grade([](Color c) { return Color(0.035f + c.r * 0.30f, 0.05f + c.g * 0.34f, 0.11f + c.b * 0.42f, c.a); });
}

// Paints one scene from back to front, so the order of calls in each branch decides what covers
// what. A style without a branch of its own ends up in the last one, with the skyline's colours
// but with dice seeded from its own name.
ArtRaster DrawDay(const std::string& style) {
  ArtRaster r(kW, kH);
  // Sixteen bits of the name's hash plus 7 give a seed from 7 to 65542.
  Dice dice(std::uint32_t(std::hash<std::string>{}(style)&0xFFFF) + 7);
  if (style == "night") {
    Sky s{Color::RGB(0x0B1026), Color::RGB(0x2B3A6B), Color::RGB(0xF4F1DE),
          Color::RGB(0x26305A), Color::RGB(0x1A2145), Color::RGB(0x0E1330)};
    r.VerticalGradient(s.top, s.bottom);
    for (int i = 0; i < 90; ++i)
      r.Circle({dice.Range(0, kW), dice.Range(0, kH * 0.6f)}, dice.Range(0.4f, 1.2f),
               Color(1, 1, 1, dice.Range(0.3f, 0.9f)));
    r.Glow({200, 90}, 60, s.sun.WithAlpha(0.25f));
    r.Circle({200, 90}, 20, s.sun);
    // A slightly smaller disc in the sky's colour, shifted up and to the right, covers part of the
    // moon and leaves a crescent at its lower left.
    r.Circle({209, 84}, 17, s.top.WithAlpha(0.95f));
    Buildings(r, dice, 380, 40, 140, s.far, Color(1, 0.9f, 0.55f, 0.55f), true);
    Buildings(r, dice, 420, 30, 90, s.near, Color(1, 0.85f, 0.45f, 0.75f), false);
  } else if (style == "temple") {
    Sky s{Color::RGB(0xF6B58E), Color::RGB(0xFCE7C8), Color::RGB(0xFFF2D6),
          Color::RGB(0xE39A7A), Color::RGB(0xB8665A), Color::RGB(0x6E3B45)};
    SkyAndSun(r, s, {80, 150}, 34);
    Clouds(r, dice, 4, 60, 200, Color(1, 1, 1, 0.35f));
    Hills(r, dice, 360, 30, s.far, 2);
    Pagoda(r, 180, 410, 1.3f, s.mid);
    Dome(r, 70, 430, 0.7f, s.mid);
    Hills(r, dice, 440, 12, s.near, 3);
  } else if (style == "tower") {
    Sky s{Color::RGB(0x5B86E5), Color::RGB(0xB9D7F7), Color::RGB(0xFFF6D8),
          Color::RGB(0x9DB6DA), Color::RGB(0x5D77A6), Color::RGB(0x2F3E62)};
    SkyAndSun(r, s, {210, 120}, 26);
    Clouds(r, dice, 5, 40, 220, Color(1, 1, 1, 0.5f));
    Buildings(r, dice, 420, 20, 70, s.far, Color(0, 0, 0, 0), false);
    Tower(r, 135, 430, 260, s.mid);
    Buildings(r, dice, 450, 10, 40, s.near, Color(0, 0, 0, 0), false);
  } else if (style == "harbour") {
    Sky s{Color::RGB(0x355C7D), Color::RGB(0xF8B195), Color::RGB(0xFFE3B3),
          Color::RGB(0x7B7FA8), Color::RGB(0x4B5A82), Color::RGB(0x24304F)};
    SkyAndSun(r, s, {70, 300}, 30);
    Buildings(r, dice, 340, 20, 100, s.far, Color(1, 0.9f, 0.6f, 0.35f), true);
    Water(r, 345, Color::RGB(0x5C6E99), Color::RGB(0x1F2A48));
    Boat(r, 80, 390, 1.0f, s.near);
    Boat(r, 200, 420, 1.4f, s.near);
    r.Box({0, 440}, {120, 452}, s.near);
    for (float x = 8; x < 120; x += 22) r.Box({x, 452}, {x + 4, float(kH)}, s.near);
  } else if (style == "coast") {
    Sky s{Color::RGB(0x36D1DC), Color::RGB(0xBFF0F0), Color::RGB(0xFFF8C8),
          Color::RGB(0x7FC8C0), Color::RGB(0x2E8C8C), Color::RGB(0x1D5E63)};
    SkyAndSun(r, s, {190, 150}, 30);
    Clouds(r, dice, 4, 50, 220, Color(1, 1, 1, 0.6f));
    Hills(r, dice, 330, 20, s.far, 1.5f);
    Water(r, 335, Color::RGB(0x2FB3C6), Color::RGB(0x1B6F8C));
    // Sand painted over the water. Its edge swings between 402 and 438, so starting the area at
    // 395 leaves the crest whole. The palms follow, to stand on top of it.
    r.Paint([](Vec2 p) { return 420 + 18 * std::sin(p.x / 60) - p.y; }, {0, 395}, {float(kW), float(kH)},
            Color::RGB(0xF2D8A7));
    Palm(r, 40, 430, 120, s.near);
    Palm(r, 220, 445, 90, s.near);
  } else if (style == "desert") {
    Sky s{Color::RGB(0xF7971E), Color::RGB(0xFFD89B), Color::RGB(0xFFF3D1),
          Color::RGB(0xE7A65E), Color::RGB(0xC9793A), Color::RGB(0x8E4B26)};
    SkyAndSun(r, s, {190, 170}, 38);
    r.Polygon({{40, 370}, {110, 290}, {180, 370}}, s.far);
    r.Polygon({{150, 375}, {200, 318}, {250, 375}}, s.far);
    Hills(r, dice, 380, 20, s.mid, 1.4f);
    Hills(r, dice, 430, 16, s.near, 2.1f);
  } else if (style == "canal") {
    Sky s{Color::RGB(0x83A4D4), Color::RGB(0xF6E6C4), Color::RGB(0xFFF5DC),
          Color::RGB(0xC9A98A), Color::RGB(0x9A6F5A), Color::RGB(0x5E4038)};
    SkyAndSun(r, s, {135, 210}, 24);
    Clouds(r, dice, 3, 60, 180, Color(1, 1, 1, 0.45f));
    // Houses on both banks, the canal narrowing towards the horizon.
    for (int i = 0; i < 6; ++i) {
      // `depth` runs from 0 to 5/6. At 0.5 a house is 31 wide, set in by 45, and spans 295 to 410.
      // The water painted afterwards from 380 down hides the feet, which end between 440 and 390.
      float depth = i / 6.0f, h = 150 - depth * 90, w = 40 - depth * 18, inset = depth * 90;
      Color c = Color::Lerp(s.near, s.far, depth);
      r.Box({inset - 4, 420 - h - 40 * depth}, {inset + w, 440.f - 60 * depth}, c, 2);
      r.Box({kW - inset - w, 420 - h - 40 * depth}, {kW - inset + 4, 440.f - 60 * depth}, c, 2);
    }
    Water(r, 380, Color::RGB(0x7C9CB9), Color::RGB(0x3A5671));
    r.Paint(
        [](Vec2 p) {
          return std::max(ArtRaster::BoxDistance(p, {60, 330}, {210, 352}, 0),
                          -ArtRaster::CircleDistance(p, {135, 372}, 46));
        },
        {60, 320}, {210, 360}, s.mid);
  } else if (style == "forest") {
    Sky s{Color::RGB(0x76B852), Color::RGB(0xDDEFC4), Color::RGB(0xFFFBE0),
          Color::RGB(0x6E9F5B), Color::RGB(0x3F7344), Color::RGB(0x1F4630)};
    SkyAndSun(r, s, {200, 130}, 28);
    Clouds(r, dice, 3, 40, 180, Color(1, 1, 1, 0.5f));
    Hills(r, dice, 330, 30, s.far, 1.2f);
    // The back row stands at 360 to 380; the second row, taller and darker, stands at 440 to 460
    // and is drawn later so that it overlaps the first.
    for (int i = 0; i < 16; ++i) Pine(r, dice.Range(0, kW), 360 + dice.Range(0, 20), dice.Range(50, 80), s.mid);
    for (int i = 0; i < 10; ++i) Pine(r, dice.Range(0, kW), 440 + dice.Range(0, 20), dice.Range(70, 110), s.near);
  } else if (style == "mountains") {
    Sky s{Color::RGB(0x4B79A1), Color::RGB(0xC9DDEE), Color::RGB(0xFFF8E7),
          Color::RGB(0x8FA6C1), Color::RGB(0x5E7391), Color::RGB(0x2F3F57)};
    SkyAndSun(r, s, {70, 120}, 22);
    Peaks(r, dice, 330, 170, s.far, Color(1, 1, 1, 0.85f), 4);
    Peaks(r, dice, 390, 110, s.mid, Color(1, 1, 1, 0.6f), 4);
    Hills(r, dice, 440, 16, s.near, 1.8f);
  } else if (style == "bridge") {
    Sky s{Color::RGB(0xEE9CA7), Color::RGB(0xFFDDE1), Color::RGB(0xFFF1E0),
          Color::RGB(0xB98A9A), Color::RGB(0xA03C3C), Color::RGB(0x4A2631)};
    SkyAndSun(r, s, {200, 230}, 30);
    Clouds(r, dice, 3, 60, 200, Color(1, 1, 1, 0.4f));
    Hills(r, dice, 340, 25, s.far, 1.3f);
    Water(r, 360, Color::RGB(0xC98B9B), Color::RGB(0x5A3445));
    for (float tx : {70.f, 200.f}) {
      r.Box({tx - 6, 200}, {tx + 6, 400}, s.mid);
      r.Box({tx - 12, 250}, {tx + 12, 256}, s.mid);
    }
    // The main cable is a parabola hung between the towers at x 70 and 200: with u = (x - 135) /
    // 65 it is at y 200 where u is -1 or 1, and sags to 310 in the middle.
    r.Paint([&](Vec2 p) { return std::fabs(p.y - (200 + 110 * (1 - ((p.x - 135) / 65) * ((p.x - 135) / 65)))) - 1.4f; },
            {70, 195}, {200, 315}, s.mid);
    r.Line({70, 200}, {-10, 330}, 2.8f, s.mid);
    r.Line({200, 200}, {280, 330}, 2.8f, s.mid);
    // The hangers repeat the cable's formula to find their upper ends, so the two must be changed
    // together. The deck is drawn after them and covers their lower ends.
    for (float x = 80; x < 200; x += 10) {
      float u = (x - 135) / 65;
      r.Line({x, 200 + 110 * (1 - u * u)}, {x, 330}, 1, s.mid.WithAlpha(0.8f));
    }
    r.Box({-10, 330}, {kW + 10.f, 342}, s.mid);
    Hills(r, dice, 450, 14, s.near, 2.0f);
  } else if (style == "home") {
    Sky s{Color::RGB(0x1E3C72), Color::RGB(0x5FA8D3), Color::RGB(0xFFF1C9),
          Color::RGB(0x3C6A9E), Color::RGB(0x2B5283), Color::RGB(0x1B365E)};
    r.VerticalGradient(s.top, s.bottom);
    for (int i = 0; i < 40; ++i)
      r.Circle({dice.Range(0, kW), dice.Range(0, kH * 0.35f)}, dice.Range(0.4f, 1.0f),
               Color(1, 1, 1, dice.Range(0.2f, 0.6f)));
    Clouds(r, dice, 6, 120, 380, Color(1, 1, 1, 0.12f));
    // A dotted flight path curving over the globe.
    for (int i = 0; i < 24; ++i) {
      // Dividing by 23 makes the 24 dots include both ends: the path starts at (30, 300), peaks at
      // y 150 and comes down at (240, 300).
      float t = i / 23.0f;
      r.Circle({30 + t * 210, 300 - 150 * std::sin(t * kPi)}, 1.6f, Color(1, 1, 1, 0.45f));
    }
    r.Glow({135, 520}, 190, Color(0.6f, 0.85f, 1, 0.35f));
    // The centre lies below the canvas, so only the globe's cap shows, from y 400 down.
    r.Circle({135, 560}, 160, s.far);
    r.Paint(
        [](Vec2 p) {
          return std::fabs(ArtRaster::CircleDistance(p, {135, 560}, 130)) - 1;
        },
        {0, 400}, {270, 480}, Color(1, 1, 1, 0.12f));
    r.Paint([](Vec2 p) { return std::fabs(p.x - 135 - 60 * std::sin((p.y - 400) / 60)) - 1; }, {0, 400}, {270, 480},
            Color(1, 1, 1, 0.1f));
  } else {  // "skyline" and anything unknown
    Sky s{Color::RGB(0x614385), Color::RGB(0xF4A582), Color::RGB(0xFFE7B0),
          Color::RGB(0x9E6F99), Color::RGB(0x6C4A7A), Color::RGB(0x33254A)};
    SkyAndSun(r, s, {90, 260}, 36);
    Clouds(r, dice, 4, 60, 220, Color(1, 1, 1, 0.3f));
    Buildings(r, dice, 360, 50, 170, s.far, Color(1, 0.9f, 0.7f, 0.25f), true);
    Buildings(r, dice, 400, 30, 120, s.mid, Color(1, 0.85f, 0.55f, 0.4f), false);
    Buildings(r, dice, 450, 10, 50, s.near, Color(0, 0, 0, 0), false);
  }
  return r;
}

// The mode is passed in and not read from Theme here, because the loader's worker thread calls
// this too.
ArtRaster Draw(const std::string& style, Theme::Mode mode) {
  ArtRaster r = DrawDay(style);
  if (mode == Theme::Mode::Dark) NightGrade(r);
  return r;
}

}  // namespace

// The home sky is left out since it is registered on its own. A new style needs a branch in
// DrawDay as well as its name here, or it gets the fallback scene.
const std::vector<std::string>& BackgroundStyles() {
  static const std::vector<std::string> styles{"skyline", "temple", "night",  "tower",     "harbour", "coast",
                                               "desert",  "canal",  "forest", "mountains", "bridge"};
  return styles;
}

std::string BackgroundSprite(const std::string& style) { return style; }

// Draws everything on the calling thread, which waits until it is done; BackgroundArtLoader does
// the same styles in the background, without the home picture.
void RegisterBackgrounds() {
  for (const auto& style : BackgroundStyles()) {
    ArtRaster r = Draw(style, Theme::CurrentMode());
    Platform::Sprites::Register(BackgroundSprite(style), r.Width(), r.Height(), r.ToRgba8());
  }
  RegisterHomeBackground();
}

Picture DrawHomeBackground() {
  ArtRaster home = Draw("home", Theme::CurrentMode());
  return {kHomeBackground, home.Width(), home.Height(), home.ToRgba8()};
}

void RegisterHomeBackground() { Register({DrawHomeBackground()}); }

// What the worker and the main thread share. `pictures` belongs to the worker until `finished` is
// seen set or the thread has been joined; only then may the main thread touch it.
struct BackgroundArtLoader::Work {
  struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
  };
  std::vector<Picture> pictures;
  std::atomic<bool> finished{false};
  std::thread thread;
};

BackgroundArtLoader::BackgroundArtLoader(std::vector<std::string> extraNames) : work_(std::make_unique<Work>()) {
  Work* work = work_.get();
  std::vector<std::string> names = BackgroundStyles();
  // Names are checked against the growing list, so a name given twice is drawn once. Empty names
  // and "home" are dropped.
  for (auto& n : extraNames)
    if (!n.empty() && n != "home" && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  // The look is read here, on the main thread, where it is set.
  work->thread = std::thread([work, names, mode = Theme::CurrentMode()] {
    for (const auto& style : names) {
      ArtRaster r = Draw(style, mode);
      work->pictures.push_back({BackgroundSprite(style), r.Width(), r.Height(), r.ToRgba8()});
    }
    // Must stay the worker's last step: the release store, paired with the acquire load in Poll,
    // makes the finished list visible to the main thread.
    work->finished.store(true, std::memory_order_release);
  });
}

// The worker holds a bare pointer to the Work, so it has to end before that is freed, and
// destroying a joinable std::thread would end the program. The wait lasts until all remaining
// pictures are drawn; pictures not yet registered are dropped.
BackgroundArtLoader::~BackgroundArtLoader() {
  if (work_->thread.joinable()) work_->thread.join();
}

// Never waits for drawing, so it can be called every frame. Once `finished` is set, the join
// inside Finish has next to nothing left to wait for.
bool BackgroundArtLoader::Poll() {
  if (registered_) return true;
  if (!work_->finished.load(std::memory_order_acquire)) return false;
  Finish();
  return true;
}

void BackgroundArtLoader::Finish() {
  if (registered_) return;
  // The join comes before the list is read, so Finish can also be called while the worker is still
  // drawing. After it the thread is no longer joinable, and the destructor skips its own join.
  if (work_->thread.joinable()) work_->thread.join();
  for (auto& p : work_->pictures) Platform::Sprites::Register(p.name, p.width, p.height, std::move(p.rgba));
  work_->pictures.clear();
  registered_ = true;
  ReleaseFreedMemory();
}

}  // namespace Quill::Art
