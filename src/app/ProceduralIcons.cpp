// The icons, drawn white on transparent at 128 x 128 so any image can tint them.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ArtRaster.h"
#include "app/GiftArt.h"
#include "app/ProceduralArt.h"
#include "app/TutorialArt.h"
#include "platform/Sprites.h"

namespace Quill::Art {

namespace {

using Platform::Color;
using Platform::Vec2;
// Icons are designed on a 128-unit square and made at 96 pixels: the size they are shown at on
// a phone-sized window, and a quicker start-up.
constexpr int kSize = 96;
// Design units per pixel, 1.333: the rasters are given this scale, so the shapes below use
// 128-unit coordinates whatever `kSize` is.
constexpr float kUnits = 128.0f / kSize;
constexpr float kPi = 3.14159265f;
constexpr Color kOn{1, 1, 1, 1};
// Counts the calling thread too, so three helpers are started.
constexpr int kIconThreads = 4;

// The size is read from the raster because not all pictures are square: digits are 90 x 126 pixels
// and the comma 36 x 126.
Picture Make(const std::string& name, const ArtRaster& raster) {
  return {name, raster.Width(), raster.Height(), raster.ToRgba8()};
}

void Erase(ArtRaster& r, const ArtRaster::Distance& shape, Vec2 min, Vec2 max) { r.Erase(shape, min, max); }

// `c` is the centre of the glass, not of the whole bulb: at scale 1 the shape reaches 30 above it
// and 59 below.
void Bulb(ArtRaster& r, Vec2 c, float s) {
  r.Circle(c, 30 * s, kOn);
  r.Polygon({{c.x - 20 * s, c.y + 14 * s},
             {c.x + 20 * s, c.y + 14 * s},
             {c.x + 13 * s, c.y + 38 * s},
             {c.x - 13 * s, c.y + 38 * s}},
            kOn);
  r.Box({c.x - 14 * s, c.y + 42 * s}, {c.x + 14 * s, c.y + 50 * s}, kOn, 3 * s);
  r.Box({c.x - 10 * s, c.y + 53 * s}, {c.x + 10 * s, c.y + 59 * s}, kOn, 3 * s);
}

void Rays(ArtRaster& r, Vec2 c, float inner, float outer, int count, float from, float to, float width) {
  for (int i = 0; i < count; ++i) {
    // Angles are in degrees, counted anticlockwise from the right; the sine is negated because y
    // grows downwards. Five rays from 20 to 160 fall at 20, 55, 90, 125 and 160. A single ray goes
    // in the middle, which also avoids dividing by zero.
    float a = (from + (to - from) * (count == 1 ? 0.5f : float(i) / (count - 1))) * kPi / 180;
    Vec2 d{std::cos(a), -std::sin(a)};
    r.Line(c + d * inner, c + d * outer, width, kOn);
  }
}

void Target(ArtRaster& r, Vec2 c, float s) {
  r.Ring(c, 34 * s, 9 * s, kOn);
  r.Circle(c, 10 * s, kOn);
  r.Line({c.x, c.y - 48 * s}, {c.x, c.y - 26 * s}, 9 * s, kOn);
  r.Line({c.x, c.y + 26 * s}, {c.x, c.y + 48 * s}, 9 * s, kOn);
  r.Line({c.x - 48 * s, c.y}, {c.x - 26 * s, c.y}, 9 * s, kOn);
  r.Line({c.x + 26 * s, c.y}, {c.x + 48 * s, c.y}, 9 * s, kOn);
}

// `from` and `to` must differ, since the direction comes from them. With a head of 28 the tip lies
// 9.8 beyond `to` and the back of the head 21 before it; the shaft stops 16.8 before it, hidden
// inside the head.
void Arrow(ArtRaster& r, Vec2 from, Vec2 to, float width, float head) {
  Vec2 d = (to - from).Normalized(), n{-d.y, d.x};
  r.Line(from, to - d * head * 0.6f, width, kOn);
  r.Polygon({to + d * head * 0.35f, to - d * head * 0.75f + n * head * 0.7f, to - d * head * 0.75f - n * head * 0.7f},
            kOn);
}

ArtRaster HintIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  Bulb(r, {64, 52}, 1.0f);
  Rays(r, {64, 52}, 40, 54, 5, 20, 160, 7);
  return r;
}

ArtRaster MultiHintIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  Bulb(r, {44, 60}, 0.78f);
  Bulb(r, {86, 46}, 0.78f);
  Rays(r, {86, 46}, 30, 40, 3, 30, 150, 6);
  return r;
}

ArtRaster PickIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  Target(r, {64, 64}, 1.0f);
  return r;
}

ArtRaster MultiPickIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  Target(r, {56, 70}, 0.8f);
  r.Circle({100, 26}, 9, kOn);
  r.Circle({112, 52}, 7, kOn);
  r.Circle({82, 14}, 6, kOn);
  return r;
}

ArtRaster ShuffleIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  // Two arrows crossing, like cards being swapped.
  Arrow(r, {18, 36}, {110, 92}, 11, 28);
  Arrow(r, {18, 92}, {110, 36}, 11, 28);
  return r;
}

ArtRaster CoinIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  const Color rim = Color::RGB(0xC77C0E), face = Color::RGB(0xFFC83D), shine = Color::RGB(0xFFE89A);
  // The rim disc sits 6 lower than the face, so it shows as a thick edge along the bottom: the rim
  // ends at y 124 and the face at 116.
  r.Circle({64, 66}, 58, rim);
  r.Circle({64, 60}, 56, face);
  r.Ring({64, 60}, 44, 5, rim.WithAlpha(0.55f));
  // A quill nib stamped on the coin.
  r.Polygon({{64, 26}, {82, 60}, {64, 94}, {46, 60}}, rim);
  r.Line({64, 44}, {64, 80}, 4, face);
  r.Circle({46, 40}, 8, shine.WithAlpha(0.9f));
  return r;
}

ArtRaster BackIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  r.Line({74, 26}, {38, 64}, 16, kOn);
  r.Line({38, 64}, {74, 102}, 16, kOn);
  return r;
}

ArtRaster SettingsIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  Vec2 c{64, 64};
  // One distance function for the whole gear, so there are no seams: min joins the disc with eight
  // rounded teeth, and max with a negated distance cuts the hole out. The teeth reach 50 + 9 = 59
  // from the centre, just inside the painted area.
  auto gear = [c](Vec2 p) {
    float d = ArtRaster::CircleDistance(p, c, 38);
    for (int i = 0; i < 8; ++i) {
      float a = i * kPi / 4;
      Vec2 dir{std::cos(a), std::sin(a)};
      d = std::min(d, ArtRaster::SegmentDistance(p, c + dir * 30, c + dir * 50) - 9);
    }
    return std::max(d, -ArtRaster::CircleDistance(p, c, 17));
  };
  r.Paint(gear, {4, 4}, {124, 124}, kOn);
  return r;
}

ArtRaster StoreIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  // A shopping bag with a handle.
  r.Paint([](Vec2 p) { return std::fabs(ArtRaster::CircleDistance(p, {64, 46}, 22)) - 5; }, {36, 18}, {92, 46}, kOn);
  // The handle's painting stops at 46, which leaves only the upper half of its ring. The bag
  // starts at 44 and so closes over the cut ends.
  r.Box({22, 44}, {106, 116}, kOn, 14);
  Erase(r, [](Vec2 p) { return ArtRaster::CircleDistance(p, {44, 60}, 6); }, {36, 52}, {52, 68});
  Erase(r, [](Vec2 p) { return ArtRaster::CircleDistance(p, {84, 60}, 6); }, {76, 52}, {92, 68});
  return r;
}

ArtRaster ExtraWordsIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  // An open book with a star above it.
  r.Polygon({{10, 50}, {60, 60}, {60, 114}, {10, 104}}, kOn);
  r.Polygon({{118, 50}, {68, 60}, {68, 114}, {118, 104}}, kOn);
  std::vector<Vec2> star;
  // Ten corners 36 degrees apart, starting straight up, alternate between the outer radius 24 and
  // the inner radius 10.
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, rad = i % 2 ? 10.0f : 24.0f;
    star.push_back({64 + rad * std::cos(a), 30 + rad * std::sin(a)});
  }
  r.Polygon(star, kOn);
  return r;
}

ArtRaster LockIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  // The `p.y - 56` term cuts the ring off below. The two lines then carry it down into the body:
  // they lie at 64 minus and plus 24, the ring's radius, and are 14 wide like the ring itself.
  r.Paint(
      [](Vec2 p) {
        return std::max(std::fabs(ArtRaster::CircleDistance(p, {64, 52}, 24)) - 7, p.y - 56);
      },
      {30, 20}, {98, 60}, kOn);
  r.Line({40, 52}, {40, 62}, 14, kOn);
  r.Line({88, 52}, {88, 62}, 14, kOn);
  r.Box({26, 58}, {102, 118}, kOn, 12);
  return r;
}

ArtRaster CheckIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  r.Line({26, 66}, {52, 92}, 18, kOn);
  r.Line({52, 92}, {104, 36}, 18, kOn);
  return r;
}

ArtRaster PlayIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  // Subtracting 6 from the distance grows the triangle by 6 on every side and rounds its corners.
  // It then spans 34 to 110 both across and at its lower end, so the painted area has to be larger
  // than the three points suggest.
  r.Paint(
      [](Vec2 p) {
        return ArtRaster::PolygonDistance(p, {{40, 24}, {104, 64}, {40, 104}}) - 6;
      },
      {30, 14}, {112, 114}, kOn);
  return r;
}

ArtRaster PlaneIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  r.Line({20, 100}, {104, 24}, 14, kOn);                     // fuselage
  r.Polygon({{56, 58}, {30, 40}, {40, 32}, {76, 46}}, kOn);  // left wing
  r.Polygon({{70, 72}, {88, 98}, {96, 88}, {82, 52}}, kOn);  // right wing
  r.Polygon({{26, 92}, {16, 80}, {22, 76}, {36, 86}}, kOn);  // tail
  return r;
}

ArtRaster CalendarIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  r.Box({16, 26}, {112, 114}, kOn, 14);
  // The page is cleared before the day squares are drawn, or they would be erased with it. The
  // squares are 14 wide, at x 36, 58 and 80 and y 60 and 82.
  Erase(r, [](Vec2 p) { return ArtRaster::BoxDistance(p, {26, 52}, {102, 104}, 6); }, {26, 52}, {102, 104});
  r.Line({40, 14}, {40, 34}, 12, kOn);
  r.Line({88, 14}, {88, 34}, 12, kOn);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      r.Box({36.f + col * 22, 60.f + row * 22}, {50.f + col * 22, 74.f + row * 22}, kOn, 3);
  return r;
}

ArtRaster StarIcon() {
  ArtRaster r(kSize, kSize, kUnits);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, rad = i % 2 ? 24.0f : 58.0f;
    // Centred at y 68 and not 64, because a five-pointed star reaches less far down than up: this
    // one spans about 10 to 115.
    star.push_back({64 + rad * std::cos(a), 68 + rad * std::sin(a)});
  }
  r.Polygon(star, kOn);
  return r;
}

// Digits drawn with round strokes, like a friendly sign-painter's numerals.
ArtRaster Digit(int d) {
  ArtRaster r(90, 126, 120.0f / 90);  // designed on 120 x 168
  const float t = 11;                 // half the stroke width
  // These helpers return functions that capture their arguments by value, since the functions are
  // kept in `strokes` and called after the helper has returned.
  auto line = [](Vec2 a, Vec2 b) { return [=](Vec2 p) { return ArtRaster::SegmentDistance(p, a, b); }; };
  auto arc = [](Vec2 c, float rad, float from, float to) {
    return [=](Vec2 p) { return ArtRaster::ArcDistance(p, c, rad, from, to); };
  };
  // Each entry gives the distance to the centre line of one stroke. The Paint call below takes the
  // nearest and subtracts `t`, so all strokes merge into one shape 22 units wide along its lines.
  std::vector<std::function<float(Vec2)>> strokes;
  switch (d) {
    case 0:
      strokes = {[](Vec2 p) { return std::fabs(ArtRaster::BoxDistance(p, {20, 18}, {100, 150}, 40)); }};
      break;
    case 1:
      strokes = {line({64, 18}, {64, 150}), line({64, 18}, {36, 44}), line({36, 150}, {92, 150})};
      break;
    case 2:
      // Arc angles run as in Rays, so -40 degrees is at the lower right: the arc ends at about
      // (89, 80), where the diagonal starts.
      strokes = {arc({60, 56}, 38, -40, 160), line({89, 80}, {22, 150}), line({22, 150}, {100, 150})};
      break;
    case 3:
      strokes = {arc({58, 50}, 33, -90, 150), arc({58, 116}, 36, -150, 90)};
      break;
    case 4:
      strokes = {line({82, 18}, {18, 112}), line({18, 112}, {104, 112}), line({82, 70}, {82, 150})};
      break;
    case 5:
      strokes = {line({98, 18}, {32, 18}), line({32, 18}, {28, 80}), arc({60, 108}, 40, -140, 150)};
      break;
    case 6:
      // The ring's leftmost point, (22, 110), is also the arc's end at 180 degrees, so the stem
      // flows into the bowl.
      strokes = {[](Vec2 p) {
                   return std::fabs(ArtRaster::CircleDistance(p, {60, 110}, 38));
                 },
                 arc({96, 110}, 74, 100, 180)};
      break;
    case 7:
      strokes = {line({18, 18}, {102, 18}), line({102, 18}, {46, 150})};
      break;
    case 8:
      strokes = {[](Vec2 p) {
                   return std::fabs(ArtRaster::CircleDistance(p, {60, 50}, 31));
                 },
                 [](Vec2 p) {
                   return std::fabs(ArtRaster::CircleDistance(p, {60, 114}, 37));
                 }};
      break;
    default:
      // The nine, and what any number outside 0 to 8 would get. Its arc starts at (98, 58), the
      // ring's rightmost point.
      strokes = {[](Vec2 p) {
                   return std::fabs(ArtRaster::CircleDistance(p, {60, 58}, 38));
                 },
                 arc({24, 58}, 74, -80, 0)};
      break;
  }
  r.Paint(
      [&](Vec2 p) {
        float dist = 1e9f;
        for (auto& s : strokes) dist = std::min(dist, s(p));
        return dist - t;
      },
      {0, 0}, {120, 168}, kOn);
  return r;
}

// The thousands separator, on the digits' baseline: a round dot with a short tail.
ArtRaster Comma() {
  ArtRaster r(36, 126, 120.0f / 90);  // designed on 48 x 168, like the digits
  r.Circle({24, 138}, 12, kOn);
  r.Line({31, 140}, {18, 164}, 10, kOn);
  return r;
}

}  // namespace

// Only digits 0 to 9 have a picture registered under such a name, so a number must be split into
// digits first.
std::string DigitSprite(int digit) { return "digit-" + std::to_string(digit); }

std::vector<Picture> DrawIcons() {
  using Job = std::pair<std::string, ArtRaster (*)()>;
  std::vector<Job> jobs;
  // A job is a plain function pointer without arguments, so each digit needs its own lambda, and
  // none of them may capture anything.
  static ArtRaster (*const digits[10])() = {[] { return Digit(0); }, [] { return Digit(1); }, [] { return Digit(2); },
                                            [] { return Digit(3); }, [] { return Digit(4); }, [] { return Digit(5); },
                                            [] { return Digit(6); }, [] { return Digit(7); }, [] { return Digit(8); },
                                            [] { return Digit(9); }};
  for (int d = 0; d < 10; ++d) jobs.emplace_back(DigitSprite(d), digits[d]);
  jobs.emplace_back(kDigitComma, Comma);
  jobs.emplace_back(kHint, HintIcon);
  jobs.emplace_back(kMultiHint, MultiHintIcon);
  jobs.emplace_back(kPick, PickIcon);
  jobs.emplace_back(kMultiPick, MultiPickIcon);
  jobs.emplace_back(kShuffle, ShuffleIcon);
  jobs.emplace_back(kCoin, CoinIcon);
  jobs.emplace_back(kBack, BackIcon);
  jobs.emplace_back(kSettings, SettingsIcon);
  jobs.emplace_back(kStore, StoreIcon);
  jobs.emplace_back(kExtraWords, ExtraWordsIcon);
  jobs.emplace_back(kLock, LockIcon);
  jobs.emplace_back(kCheck, CheckIcon);
  jobs.emplace_back(kPlay, PlayIcon);
  jobs.emplace_back(kPlane, PlaneIcon);
  jobs.emplace_back(kCalendar, CalendarIcon);
  jobs.emplace_back(kStar, StarIcon);
  for (auto& job : TutorialIconJobs()) jobs.push_back(job);
  for (auto& job : GiftArtJobs()) jobs.push_back(job);

  // The first frame waits for these: the icons are shared out among a few threads, each taking
  // the next undrawn one, and land in the list in the same order whoever drew them.
  std::vector<Picture> out(jobs.size());
  // fetch_add gives each index to exactly one thread, so no two threads write the same slot, and
  // `out` already has its full size and never moves. Each thread stops at its first index past the
  // end.
  std::atomic<size_t> next{0};
  auto drawSome = [&] {
    for (size_t k; (k = next.fetch_add(1)) < jobs.size();) out[k] = Make(jobs[k].first, jobs[k].second());
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < kIconThreads; ++t) helpers.emplace_back(drawSome);
  // The calling thread draws as well and does not just wait for the helpers.
  drawSome();
  // The helpers use `jobs`, `next` and `out` by reference, so they must be joined before this
  // function returns.
  for (auto& h : helpers) h.join();
  return out;
}

// Taken by value so that the pixels can be moved on without copying them. Call it on the main
// thread, whichever threads did the drawing.
void Register(std::vector<Picture> pictures) {
  for (auto& p : pictures) Platform::Sprites::Register(p.name, p.width, p.height, std::move(p.rgba));
}

void RegisterIcons() { Register(DrawIcons()); }

// The home background is included, because RegisterBackgrounds registers it last.
void RegisterAll() {
  RegisterIcons();
  RegisterBackgrounds();
}

}  // namespace Quill::Art
