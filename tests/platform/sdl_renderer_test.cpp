// Draws shapes into an offscreen target and checks the pixels they cover and the ones they don't.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Log.h"
#include "platform/Sprites.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SpritePng.h"

namespace Platform {
namespace {

// Renders draw lists into offscreen targets and reads pixels back, so drawing can be checked
// without a window. Tests build commands with Box, Clip and Pop, put them in a list, render it and
// compare single canvas points with the expected colours through Near. Where the way of drawing
// matters, they also read the backend's statistics of the last frame. The backend remembers
// earlier frames, so some tests render a list twice on purpose and others take a new target for
// each case. The last tests redraw only the damaged part of a frame and compare it with a whole
// redraw.
constexpr Color kBackground{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// Compares red, green and blue in steps of 0 to 255 and leaves alpha out. Adding 0.5 before the
// cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The tolerance absorbs rounding
// and blending differences.
bool Near(Rgba8 actual, Color expected, int tolerance = 8) {
  auto ch = [](float v) { return static_cast<int>(v * 255.f + 0.5f); };
  return std::abs(actual.r - ch(expected.r)) <= tolerance && std::abs(actual.g - ch(expected.g)) <= tolerance &&
         std::abs(actual.b - ch(expected.b)) <= tolerance;
}

std::string Describe(std::optional<Rgba8> c) {
  if (!c) return "outside";
  return "(" + std::to_string(c->r) + "," + std::to_string(c->g) + "," + std::to_string(c->b) + "," +
         std::to_string(c->a) + ")";
}

// `at` is the top-left corner, and y grows downwards. Tests that turn or scale a shape pass {0, 0}
// here and replace the transform, which then works around that corner.
DrawCommand Box(ShapeKind shape, Vec2 at, Vec2 size, Color color) {
  DrawCommand c;
  c.shape = shape;
  c.transform = Affine2D::TRS(at, 0, {1, 1});
  c.width = size.x;
  c.height = size.y;
  c.color = color;
  return c;
}

// Takes its area from Box and changes only the kind; the colour plays no part.
DrawCommand Clip(Vec2 at, Vec2 size) {
  DrawCommand c = Box(ShapeKind::Solid, at, size, {});
  c.kind = DrawCommand::Kind::PushClip;
  return c;
}

DrawCommand Pop() {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PopClip;
  return c;
}

// 540x960 target for the 1080x1920 canvas: one pixel is two canvas units.
class OffscreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    target = OffscreenTarget::Create(540, 960);
    ASSERT_NE(target, nullptr);
    list.clearColor = kBackground;
  }
  // The colour at a canvas point.
  std::optional<Rgba8> At(Vec2 canvas) { return target->ReadPixel(int(canvas.x / 2), int(canvas.y / 2)); }
  void Draw() { target->Render(list); }

  std::unique_ptr<OffscreenTarget> target;
  DrawList list;
};

struct ShapeCase {
  const char* name;
  DrawCommand command;
  std::vector<std::pair<Vec2, Color>> expected;  // canvas point -> colour there
};

TEST_F(OffscreenFixture, ShapesCoverTheirAreaAndNothingElse) {
  // Runs from color at the top to color2 at the bottom; halfway down, at y = 600, half of each is
  // left.
  DrawCommand gradient = Box(ShapeKind::Gradient, {400, 400}, {200, 400}, kRed);
  gradient.color2 = kBlue;
  DrawCommand rounded = Box(ShapeKind::RoundedRect, {400, 400}, {200, 200}, kRed);
  // The sample (406, 406) lies about 76 from the corner's centre (460, 460), more than the radius
  // of 60, so it must stay background.
  rounded.radius = 60;
  DrawCommand ring = Box(ShapeKind::Ring, {400, 400}, {200, 200}, kRed);
  // The outer radius is 100, so the band covers distances 76 to 100 from (500, 500): (412, 500) is
  // 88 away and red, (440, 500) is 60 away and in the hole.
  ring.thickness = 24;
  // 90 degrees: the local x axis runs down the canvas, local y runs left.
  DrawCommand rotated = Box(ShapeKind::Solid, {0, 0}, {400, 40}, kRed);
  // A local point (x, y) lands at (500 - y, 500 + x), so the 400 by 40 box covers x 460 to 500 and
  // y 500 to 900.
  rotated.transform = Affine2D::TRS({500, 500}, 90, {1, 1});
  DrawCommand scaled = Box(ShapeKind::Circle, {0, 0}, {100, 100}, kRed);
  // The diameter grows to 300, putting the centre at (550, 550) with radius 150: (550, 690) is 140
  // away and inside, (420, 420) about 184 away and outside.
  scaled.transform = Affine2D::TRS({400, 400}, 0, {3, 3});
  DrawCommand faded = Box(ShapeKind::Solid, {400, 400}, {200, 200}, {1, 1, 1, 1});
  // White at half strength over the black background must give mid grey.
  faded.alpha = 0.5f;

  const ShapeCase cases[] = {
      {"solid",
       Box(ShapeKind::Solid, {400, 400}, {200, 100}, kRed),
       {{{500, 450}, kRed}, {{404, 404}, kRed}, {{396, 450}, kBackground}, {{500, 506}, kBackground}}},
      {"rounded corners are cut", rounded, {{{500, 500}, kRed}, {{500, 404}, kRed}, {{406, 406}, kBackground}}},
      {"circle",
       Box(ShapeKind::Circle, {400, 400}, {200, 200}, kRed),
       {{{500, 500}, kRed}, {{500, 406}, kRed}, {{420, 420}, kBackground}}},
      {"ring has a hole",
       ring,
       {{{500, 500}, kBackground}, {{412, 500}, kRed}, {{500, 588}, kRed}, {{440, 500}, kBackground}}},
      {"gradient runs top to bottom",
       gradient,
       {{{500, 406}, kRed}, {{500, 794}, kBlue}, {{500, 600}, {0.5f, 0, 0.5f}}}},
      {"rotated box",
       rotated,
       {{{480, 700}, kRed}, {{480, 880}, kRed}, {{700, 520}, kBackground}, {{520, 700}, kBackground}}},
      {"scaled circle", scaled, {{{550, 550}, kRed}, {{550, 690}, kRed}, {{420, 420}, kBackground}}},
      {"alpha blends", faded, {{{500, 500}, {0.5f, 0.5f, 0.5f}}}},
  };
  for (const ShapeCase& c : cases) {
    // Each case replaces the whole list, and the clear colour wipes the picture of the case
    // before.
    list.commands = {c.command};
    Draw();
    for (auto [point, color] : c.expected)
      EXPECT_TRUE(Near(*At(point), color))
          << c.name << " at " << point.x << "," << point.y << ": " << Describe(At(point));
  }
}

TEST_F(OffscreenFixture, AxisAlignedShapesAreFilledAndBlittedNotRasterised) {
  DrawCommand rounded = Box(ShapeKind::RoundedRect, {400, 400}, {200, 100}, kRed);
  rounded.radius = 30;
  DrawCommand gradient = Box(ShapeKind::Gradient, {400, 400}, {200, 400}, kRed);
  gradient.color2 = kBlue;
  DrawCommand roundedGradient = gradient;
  roundedGradient.radius = 30;
  DrawCommand tilted = Box(ShapeKind::Solid, {0, 0}, {200, 100}, kRed);
  tilted.transform = Affine2D::TRS({500, 500}, 10, {1, 1});
  DrawCommand ring = Box(ShapeKind::Ring, {400, 400}, {200, 200}, kRed);
  ring.thickness = 24;
  DrawCommand tiltedRounded = rounded;
  tiltedRounded.transform = tilted.transform;
  DrawCommand mirrored = tilted;
  // The same 10 degree turn as `tilted`, with one axis flipped. Mirroring keeps the shape on
  // triangles, as the uneven scale of `stretched` below does.
  mirrored.transform = Affine2D::TRS({500, 500}, 10, {-1, 1});
  DrawCommand stretched = tilted;
  stretched.transform = Affine2D::TRS({500, 500}, 10, {1, 2});
  DrawCommand tiltedGradient = gradient;
  tiltedGradient.transform = tilted.transform;
  // Four bytes for each of 4 by 4 pixels, all 255: opaque white.
  std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  ASSERT_TRUE(Sprites::Register("test-tilted", 4, 4, white));
  DrawCommand tiltedSprite = tilted;
  tiltedSprite.shape = ShapeKind::Sprite;
  tiltedSprite.sprite = "test-tilted";
  // `triangles` tells whether the frame must contain vertices. Upright shapes and plainly turned
  // ones are expected to do without; mirrored, unevenly stretched, elliptical, very thin and ring
  // shapes are not, nor is a gradient that is turned or rounded.
  const struct {
    const char* name;
    DrawCommand command;
    bool triangles;
  } cases[] = {
      {"solid", Box(ShapeKind::Solid, {400, 400}, {200, 100}, kRed), false},
      {"rounded rectangle", rounded, false},
      {"circle", Box(ShapeKind::Circle, {400, 400}, {200, 200}, kRed), false},
      {"gradient", gradient, false},
      {"turned solid", tilted, false},
      {"turned rounded rectangle", tiltedRounded, false},
      {"turned sprite", tiltedSprite, false},
      {"mirrored solid", mirrored, true},
      {"unevenly stretched solid", stretched, true},
      {"turned gradient", tiltedGradient, true},
      {"ellipse", Box(ShapeKind::Circle, {400, 400}, {300, 100}, kRed), true},
      {"hairline", Box(ShapeKind::Solid, {400, 400}, {200, 2}, kRed), true},
      {"ring", ring, true},
      {"rounded gradient", roundedGradient, true},
  };
  for (const auto& c : cases) {
    list.commands = {c.command};
    Draw();
    Draw();  // turned shapes make their texture once seen in two frames
    // The statistics describe only the latest frame, so the first Draw, which may still use
    // triangles, is not judged.
    EXPECT_EQ(target->Backend().LastFrameStats().vertices > 0, c.triangles) << c.name;
  }
  Sprites::Remove("test-tilted");
  // A turned shape that changes size every frame (a trail being drawn) stays on triangles.
  for (float length : {230.f, 240.f, 250.f}) {
    tilted.width = length;
    list.commands = {tilted};
    Draw();
    EXPECT_GT(target->Backend().LastFrameStats().vertices, 0) << "a new size in each frame, " << length;
  }
}

TEST_F(OffscreenFixture, TurnedShapesAndSpritesKeepTheirPlaceCornersAndSoftEdges) {
  // A sprite red on its left half and blue on its right, turned a quarter clockwise: red on top.
  std::vector<std::uint8_t> halves(4 * 4 * 4, 255);
  // i % 4 is the column: columns 0 and 1 become red, 2 and 3 blue. Alpha keeps the 255 it was
  // filled with.
  for (int i = 0; i < 16; ++i) {
    bool left = i % 4 < 2;
    halves[i * 4 + 0] = left ? 255 : 0;
    halves[i * 4 + 1] = 0;
    halves[i * 4 + 2] = left ? 0 : 255;
  }
  ASSERT_TRUE(Sprites::Register("test-halves", 4, 4, halves));
  DrawCommand sprite = Box(ShapeKind::Sprite, {0, 0}, {200, 200}, {1, 1, 1, 1});
  sprite.sprite = "test-halves";
  sprite.transform = Affine2D::TRS({500, 500}, 90, {1, 1});
  DrawCommand rounded = Box(ShapeKind::RoundedRect, {0, 0}, {300, 300}, kRed);
  rounded.radius = 60;
  // The turn is around the shape's top-left corner, so this becomes a diamond hanging from (540,
  // 1100) down to about y = 1524, clear of the other two shapes.
  rounded.transform = Affine2D::TRS({540, 1100}, 45, {1, 1});
  DrawCommand disc = Box(ShapeKind::Circle, {0, 0}, {200, 200}, kBlue);
  disc.transform = Affine2D::TRS({800, 1500}, 30, {1.5f, 1.5f});
  list.commands = {sprite, rounded, disc};
  Draw();
  // The second frame is needed because a turned shape gets its texture only after it was seen in
  // two frames.
  Draw();
  // Stops the test if triangles were used, as the samples below are meant for the copied textures.
  ASSERT_EQ(target->Backend().LastFrameStats().vertices, 0) << "all drawn as turned copies";
  const struct {
    const char* name;
    // Refers to the local commands above, which outlive this table.
    const DrawCommand& command;
    // In the shape's own units from its top-left corner. The sprite's (50, 100) lands at (500 -
    // 100, 500 + 50) = (400, 550), in the upper half, where red is expected.
    Vec2 local;
    Color expected;
  } points[] = {
      {"sprite: its left half", sprite, {50, 100}, kRed},
      {"sprite: its right half", sprite, {150, 100}, kBlue},
      {"sprite: beyond its top edge", sprite, {100, -12}, kBackground},
      {"sprite: beyond its bottom edge", sprite, {100, 212}, kBackground},
      {"rounded: middle", rounded, {150, 150}, kRed},
      {"rounded: inside an edge", rounded, {150, 6}, kRed},
      {"rounded: beyond an edge", rounded, {150, -6}, kBackground},
      {"rounded: cut by a corner", rounded, {10, 10}, kBackground},
      {"rounded: inside that corner", rounded, {30, 30}, kRed},
      {"disc: middle", disc, {100, 100}, kBlue},
      {"disc: inside its edge", disc, {100, 4}, kBlue},
      {"disc: beyond its edge", disc, {100, -4}, kBackground},
      {"disc: its box's corner", disc, {15, 15}, kBackground},
  };
  // The corner samples follow from the radius. In the rounded box (10, 10) is about 71 from the
  // corner's centre (60, 60) and cut off, while (30, 30) is about 42 away and kept, since the
  // radius is 60.
  for (const auto& p : points) {
    Vec2 at = p.command.transform.Apply(p.local);
    EXPECT_TRUE(Near(*At(at), p.expected)) << p.name << ": " << Describe(At(at));
  }
  // Across a slanted edge the colour steps through partial coverage, not from full to none.
  int partial = 0;
  // Walks from 8 units outside the top edge to 8 inside it. A red value between 30 and 225 is
  // neither background nor full colour, so it counts as partial coverage.
  for (float y = -8; y <= 8; y += 1) {
    Rgba8 c = *At(rounded.transform.Apply({150, y}));
    partial += c.r > 30 && c.r < 225;
  }
  EXPECT_GE(partial, 1) << "the turned edge is smooth";
  Sprites::Remove("test-halves");
}

TEST_F(OffscreenFixture, TranslucentRoundedShapesBlendOnceEverywhere) {
  // A nine-slice whose pieces overlapped would show darker seams where they meet.
  constexpr Color kHalfWhite{1, 1, 1, 0.5f};
  // Half-strength white over black. Where two pieces overlapped, the result would be 0.75 instead.
  const Color half{0.5f, 0.5f, 0.5f};
  DrawCommand rounded = Box(ShapeKind::RoundedRect, {200, 200}, {400, 200}, kHalfWhite);
  // With this radius (230, 230) lies inside the corner's arc, while (203, 203) is about 52 from
  // the arc's centre (240, 240) and is cut off.
  rounded.radius = 40;
  list.commands = {rounded, Box(ShapeKind::Circle, {200, 800}, {200, 200}, kHalfWhite)};
  Draw();
  const std::pair<Vec2, Color> expected[] = {
      {{400, 300}, half},        {{203, 300}, half},        {{597, 300}, half},  // middle, left and right bands
      {{240, 203}, half},        {{560, 397}, half},                             // where bands meet corners
      {{230, 230}, half},        {{570, 370}, half},                             // inside the corners
      {{203, 203}, kBackground}, {{597, 397}, kBackground},                      // cut off by the corners
      {{300, 900}, half},        {{300, 803}, half},        {{212, 812}, kBackground}};
  for (auto [point, color] : expected)
    EXPECT_TRUE(Near(*At(point), color)) << point.x << "," << point.y << ": " << Describe(At(point));
}

TEST_F(OffscreenFixture, AShadowsStackOfLayersIsBlittedOnceWithTheSamePixels) {
  // Three translucent layers of one colour growing outwards, as a soft shadow stacks them, drawn
  // in two frames. A fading stack keeps its composite only while it is faint.
  const struct {
    const char* name;
    // One alpha for each layer, from the innermost to the outermost.
    float alphas[3];
    float fades[2];  // of the first and the second frame
    // Whether the second frame must draw the stack as a single composite.
    bool composited;
  } cases[] = {
      {"still shadow", {0.3f, 0.2f, 0.1f}, {1, 1}, true},
      {"fading faint shadow", {0.12f, 0.1f, 0.08f}, {0.6f, 0.5f}, true},
      {"fading strong stack", {0.3f, 0.2f, 0.1f}, {0.6f, 0.5f}, false},
  };
  // The samples step outwards: at y = 350, x = 190 lies under all three layers, 178 under two and
  // 166 under only the outermost. (150, 150) is outside them all.
  const Vec2 points[] = {{400, 350}, {190, 350}, {178, 350}, {166, 350},
                         {400, 190}, {180, 180}, {172, 172}, {150, 150}};
  list.clearColor = {0.2f, 0.6f, 0.9f, 1};
  // Rebuilds the shared list with a chosen fade. Layers grow by 12, 24 and 36 on each side, and
  // their radius grows by as much, so all their corners curve around the same centres.
  auto stack = [&](const float* alphas, float fade) {
    list.commands.clear();
    for (int i = 0; i < 3; ++i) {
      float grow = 12.f * (i + 1);
      DrawCommand layer = Box(ShapeKind::RoundedRect, {200 - grow, 200 - grow}, {400 + 2 * grow, 300 + 2 * grow},
                              {0.05f, 0.05f, 0.1f, alphas[i]});
      layer.radius = 40 + grow;
      layer.alpha = fade;
      list.commands.push_back(layer);
    }
  };
  for (const auto& c : cases) {
    // Two targets are needed because the backend remembers the frame before: `reference` gets the
    // final stack as its first frame, `drawn` gets it as its second.
    auto reference = OffscreenTarget::Create(540, 960), drawn = OffscreenTarget::Create(540, 960);
    ASSERT_TRUE(reference && drawn);
    // Uses the fade of the second frame, so both targets end up showing the same stack.
    stack(c.alphas, c.fades[1]);
    reference->Render(list);  // a first frame: layer by layer
    // Makes sure the reference really was drawn in layers; otherwise the pixel comparison would
    // prove nothing.
    EXPECT_GT(reference->Backend().LastFrameStats().batches, 1) << c.name;
    stack(c.alphas, c.fades[0]);
    drawn->Render(list);
    stack(c.alphas, c.fades[1]);
    drawn->Render(list);
    // A single batch means the whole stack went out as one copy. The still and the faint stacks
    // must reach that, the strong fading one must not.
    EXPECT_EQ(drawn->Backend().LastFrameStats().batches == 1, c.composited) << c.name;
    for (Vec2 p : points) {
      Rgba8 now = *drawn->ReadPixel(int(p.x / 2), int(p.y / 2)),
            layered = *reference->ReadPixel(int(p.x / 2), int(p.y / 2));
      // Blending three layers rounds at each step, so a composite may differ by up to 3 of 255 in
      // a channel.
      EXPECT_TRUE(std::abs(now.r - layered.r) <= 3 && std::abs(now.g - layered.g) <= 3 &&
                  std::abs(now.b - layered.b) <= 3)
          << c.name << " at " << p.x << "," << p.y << ": " << Describe(now) << " drawn layer by layer "
          << Describe(layered);
    }
  }
}

TEST_F(OffscreenFixture, LayersUnderAnOpaqueFullCanvasLayerAreNotDrawn) {
  std::vector<std::uint8_t> opaque(4 * 4 * 4, 255), seeThrough = opaque;
  // Byte 3 is the alpha of the first pixel. One clear pixel among 16 must be enough to keep what
  // lies below.
  seeThrough[3] = 0;
  ASSERT_TRUE(Sprites::Register("test-opaque", 4, 4, opaque));
  ASSERT_TRUE(Sprites::Register("test-see-through", 4, 4, seeThrough));
  auto cover = [](ShapeKind shape, Color color, const char* sprite = "") {
    DrawCommand c = Box(shape, {0, 0}, {1080, 1920}, color);
    c.sprite = sprite;
    return c;
  };
  DrawCommand faded = cover(ShapeKind::Solid, kBlue);
  faded.alpha = 0.9f;
  DrawCommand rounded = cover(ShapeKind::RoundedRect, kBlue);
  rounded.radius = 40;
  // Text serves as the hidden layer because its drawing shows in the count of text textures;
  // pixels could not tell, as an opaque cover looks the same either way.
  DrawCommand hidden;
  hidden.kind = DrawCommand::Kind::Text;
  hidden.width = 400, hidden.height = 100;
  hidden.lines = {{{"below", 40}}};
  hidden.color = {1, 1, 1, 1};
  const struct {
    const char* name;
    std::vector<DrawCommand> above;  // what follows the text
    bool drawn;                      // whether the text below is still drawn
  } cases[] = {
      {"opaque solid", {cover(ShapeKind::Solid, kBlue)}, false},
      {"opaque sprite", {cover(ShapeKind::Sprite, {1, 1, 1, 1}, "test-opaque")}, false},
      {"cover behind a later clip", {cover(ShapeKind::Solid, kBlue), Clip({0, 0}, {100, 100}), Pop()}, false},
      {"faded", {faded}, true},
      {"sprite with a transparent pixel", {cover(ShapeKind::Sprite, {1, 1, 1, 1}, "test-see-through")}, true},
      {"smaller than the canvas", {Box(ShapeKind::Solid, {0, 0}, {1080, 1900}, kBlue)}, true},
      {"inside a clip", {Clip({0, 0}, {1080, 1920}), cover(ShapeKind::Solid, kBlue), Pop()}, true},
      {"rounded", {rounded}, true},
  };
  for (const auto& c : cases) {
    // A new target starts without text textures, so the count belongs to this case alone.
    auto fresh = OffscreenTarget::Create(540, 960);
    ASSERT_NE(fresh, nullptr);
    list.commands = {hidden};
    // The cover goes after the text, since later commands are drawn on top.
    list.commands.insert(list.commands.end(), c.above.begin(), c.above.end());
    fresh->Render(list);
    EXPECT_EQ(fresh->Backend().LastFrameStats().textTextures, c.drawn ? 1u : 0u) << c.name;
  }
  Sprites::Remove("test-opaque");
  Sprites::Remove("test-see-through");
}

TEST_F(OffscreenFixture, NestedClipsIntersectAndPopRestores) {
  // The outer clip spans x 0 to 540 and the inner one 300 to 900, so the first box shows only from
  // 300 to 540. After one Pop the second box shows from 0 to 540, and after the last Pop the third
  // is not clipped.
  list.commands = {Clip({0, 0}, {540, 1920}),
                   Clip({300, 0}, {600, 1920}),
                   Box(ShapeKind::Solid, {0, 0}, {1080, 400}, kRed),
                   Pop(),
                   Box(ShapeKind::Solid, {0, 400}, {1080, 400}, kBlue),
                   Pop(),
                   Box(ShapeKind::Solid, {0, 800}, {1080, 400}, kRed)};
  Draw();
  EXPECT_TRUE(Near(*At({400, 200}), kRed)) << "inside both clips";
  EXPECT_TRUE(Near(*At({200, 200}), kBackground)) << "inside the outer clip only";
  EXPECT_TRUE(Near(*At({700, 200}), kBackground)) << "inside the inner clip only";
  EXPECT_TRUE(Near(*At({200, 600}), kBlue)) << "after the inner pop the outer clip holds";
  EXPECT_TRUE(Near(*At({700, 600}), kBackground));
  EXPECT_TRUE(Near(*At({1000, 1000}), kRed)) << "after the last pop nothing clips";
}

TEST_F(OffscreenFixture, DisjointClipsDrawNothingAndStrayPopsAreIgnored) {
  LogCapture log;
  // The first Pop has nothing to close. The two clips share no area, so the red box must vanish
  // entirely. Of the three Pops after it two match and one is left over, which makes two warnings
  // in all; the blue box then shows that clipping has ended.
  list.commands = {Pop(),
                   Clip({0, 0}, {100, 100}),
                   Clip({500, 500}, {100, 100}),
                   Box(ShapeKind::Solid, {0, 0}, {1080, 1920}, kRed),
                   Pop(),
                   Pop(),
                   Pop(),
                   Box(ShapeKind::Solid, {0, 1800}, {100, 100}, kBlue)};
  Draw();
  EXPECT_TRUE(Near(*At({50, 50}), kBackground));
  EXPECT_TRUE(Near(*At({550, 550}), kBackground));
  EXPECT_TRUE(Near(*At({50, 1850}), kBlue));
  EXPECT_EQ(log.Count("PopClip without a matching PushClip"), 2);
}

TEST_F(OffscreenFixture, MeshesUseVertexColoursAndRejectBadIndices) {
  DrawCommand mesh;
  mesh.kind = DrawCommand::Kind::Mesh;
  mesh.vertices = {{{100, 100}, kRed, {}}, {{900, 100}, kRed, {}}, {{100, 900}, kBlue, {}}};
  mesh.indices = {0, 1, 2};
  DrawCommand broken = mesh;
  // Only indices 0 to 2 exist. The mesh is coloured green and drawn over the good one, so if it
  // were drawn after all, the red and blue samples would fail.
  broken.indices = {0, 1, 7};
  broken.vertices[0].color = broken.vertices[1].color = broken.vertices[2].color = {0, 1, 0, 1};
  LogCapture log;
  list.commands = {mesh, broken};
  Draw();
  // The colours mix across the triangle, so the tolerance is wider: (200, 150) is 50/800 of the
  // way to the blue corner, which already adds about 16 of 255 in blue.
  EXPECT_TRUE(Near(*At({200, 150}), kRed, 24)) << Describe(At({200, 150}));
  EXPECT_TRUE(Near(*At({120, 850}), kBlue, 40)) << Describe(At({120, 850}));
  // Beyond the slanted edge: the offsets from (100, 100) add up to 1400, and the triangle ends at
  // 800.
  EXPECT_TRUE(Near(*At({800, 800}), kBackground));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mesh index 7"));
}

TEST_F(OffscreenFixture, SpritesDrawTintedAndFollowReRegistration) {
  std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  ASSERT_TRUE(Sprites::Register("test-square", 4, 4, white));
  // The colour multiplies the sprite's pixels, so a white sprite comes out green.
  DrawCommand sprite = Box(ShapeKind::Sprite, {400, 400}, {200, 200}, {0, 1, 0, 1});
  sprite.sprite = "test-square";
  list.commands = {sprite};
  Draw();
  EXPECT_TRUE(Near(*At({500, 500}), {0, 1, 0})) << Describe(At({500, 500}));
  EXPECT_TRUE(Near(*At({380, 500}), kBackground));

  std::vector<std::uint8_t> red(4 * 4 * 4, 0);
  // Sets the red and alpha bytes of each pixel and leaves green and blue at 0.
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  ASSERT_TRUE(Sprites::Register("test-square", 4, 4, red));
  // Back to a white tint; the green one would turn the red pixels black.
  list.commands[0].color = {1, 1, 1, 1};
  Draw();
  EXPECT_TRUE(Near(*At({500, 500}), kRed)) << "a re-registered sprite is uploaded again";

  LogCapture log;
  // A 4 by 4 image needs 64 bytes, so 10 are refused.
  EXPECT_FALSE(Sprites::Register("bad", 4, 4, std::vector<std::uint8_t>(10)));
  // An unknown name must not stop the frame; it is only reported in the log.
  list.commands[0].sprite = "never-registered";
  Draw();
  EXPECT_TRUE(log.Contains("never-registered"));
  Sprites::Remove("test-square");
}

TEST_F(OffscreenFixture, LetterboxMapsCanvasCornersIntoTheCentredArea) {
  // A square target is wider in shape than the canvas, so the height decides the scale: 600 / 1920
  // = 0.3125. The canvas becomes 337.5 pixels wide, with bars of 131.25 on each side.
  auto square = OffscreenTarget::Create(600, 600);
  ASSERT_NE(square, nullptr);
  square->Backend().SetLetterboxColor(Color{0, 0, 0, 1});
  list.clearColor = kBlue;
  // The boxes sit in opposite corners, as 1080 - 64 = 1016 and 1920 - 64 = 1856. Each is 20 pixels
  // wide on the target, so a sample 4 pixels in from the corner is well inside.
  list.commands = {Box(ShapeKind::Solid, {0, 0}, {64, 64}, kRed), Box(ShapeKind::Solid, {1016, 1856}, {64, 64}, kRed)};
  square->Render(list);

  Letterbox box = Letterbox::Fit({1080, 1920}, {600, 600});
  EXPECT_FLOAT_EQ(box.scale, 600.f / 1920.f);
  EXPECT_FLOAT_EQ(box.offset.x, (600 - 1080 * box.scale) / 2);
  EXPECT_FLOAT_EQ(box.offset.y, 0);
  Vec2 topLeft = box.ToTarget({0, 0}), bottomRight = box.ToTarget({1080, 1920});
  EXPECT_NEAR(bottomRight.x, 600 - topLeft.x, 1e-3);
  EXPECT_NEAR(bottomRight.y, 600, 1e-3);

  auto at = [&](Vec2 p) { return *square->ReadPixel(int(p.x), int(p.y)); };
  EXPECT_TRUE(Near(at(topLeft + Vec2{4, 4}), kRed)) << "canvas top-left corner";
  EXPECT_TRUE(Near(at(bottomRight - Vec2{4, 4}), kRed)) << "canvas bottom-right corner";
  EXPECT_TRUE(Near(at({topLeft.x - 4, 300}), {0, 0, 0})) << "left bar";
  EXPECT_TRUE(Near(at({bottomRight.x + 4, 300}), {0, 0, 0})) << "right bar";
  EXPECT_TRUE(Near(at({300, 300}), kBlue)) << "canvas cleared in its colour";
}

TEST_F(OffscreenFixture, PngRoundTripsThroughSpriteLoading) {
  // 540 canvas units are 270 pixels, the left half of the 540-pixel picture.
  list.commands = {Box(ShapeKind::Solid, {0, 0}, {540, 1920}, kRed)};
  Draw();
  std::string path = (std::filesystem::temp_directory_path() / "quill_sdl_render_test.png").string();
  ASSERT_TRUE(target->SavePng(path));
  ASSERT_TRUE(Sprites::LoadPng("test-shot", path));
  const SpriteImage* shot = Sprites::Find("test-shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width, 540);
  EXPECT_EQ(shot->height, 960);
  EXPECT_EQ(shot->rgba[0], 255);            // left half red
  // The red byte of the last pixel in the first row, four bytes to a pixel.
  EXPECT_EQ(shot->rgba[(540 - 1) * 4], 0);  // right half background
  // The image is already in memory, so the file can go before the sprite is removed.
  std::remove(path.c_str());
  Sprites::Remove("test-shot");

  LogCapture log;
  // The folder does not exist, so both writing and reading must return false and log the file's
  // name.
  EXPECT_FALSE(target->SavePng("/nonexistent-dir/x.png"));
  EXPECT_FALSE(Sprites::LoadPng("missing", "/nonexistent-dir/x.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "x.png"));
}

TEST_F(OffscreenFixture, PreparedFrameRedrawsTheSamePixels) {
  list.commands = {Box(ShapeKind::Circle, {200, 200}, {600, 600}, kRed)};
  // The prepared frame must hold all it needs: the list is emptied and another frame drawn before
  // Submit, and the circle, centred on (500, 500), still has to appear.
  auto frame = target->Backend().Prepare(list);
  list.commands.clear();
  Draw();
  EXPECT_TRUE(Near(*At({500, 500}), kBackground));
  target->Backend().Submit(*frame);
  EXPECT_TRUE(Near(*At({500, 500}), kRed));
}

}  // namespace

// A frame redrawn only inside its damage, over the picture of the frame before, must show what a
// whole redraw shows: anything left stale (an old position, an old clip, a covered layer) fails.
TEST(RendererDamage, RedrawingOnlyTheDamageShowsTheWholeNewFrame) {
  // A red card over three faint black layers, each 8 units larger on every side than the last and
  // set 12 lower, so moving the card changes four commands at once.
  auto shadowed = [](Vec2 at) {
    std::vector<DrawCommand> stack;
    for (int i = 0; i < 3; ++i) {
      DrawCommand layer = Box(ShapeKind::RoundedRect, {at.x - 8.f * float(i), at.y - 8.f * float(i) + 12},
                              {200 + 16.f * float(i), 120 + 16.f * float(i)}, {0, 0, 0, 0.2f});
      layer.radius = 30;
      stack.push_back(layer);
    }
    DrawCommand face = Box(ShapeKind::RoundedRect, at, {200, 120}, kRed);
    face.radius = 30;
    stack.push_back(face);
    return stack;
  };
  // The width is that of the box, not of the text. "1234567" runs past the 200-wide box, so damage
  // taken from the box alone would leave part of the label undrawn.
  auto label = [](const char* text, float width) {
    DrawCommand c = Box(ShapeKind::Solid, {300, 1200}, {width, 80}, {1, 1, 1, 1});
    c.kind = DrawCommand::Kind::Text;
    c.lines = {{{text, 60}}};
    return c;
  };
  auto turned = [](float degrees) {
    DrawCommand c = Box(ShapeKind::RoundedRect, {}, {240, 160}, kBlue);
    c.radius = 20;
    c.transform = Affine2D::TRS({700, 600}, degrees, {1, 1});
    return c;
  };
  auto mesh = [](float dx) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Mesh;
    c.vertices = {{{100 + dx, 1500}, kRed, {}}, {{300 + dx, 1500}, kRed, {}}, {{100 + dx, 1700}, kBlue, {}}};
    c.indices = {0, 1, 2};
    return c;
  };
  DrawCommand field = Box(ShapeKind::Solid, {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.2f, 1});
  DrawCommand stripe = Box(ShapeKind::Solid, {0, 900}, {1080, 60}, {1, 1, 0, 1});
  // Builds the same commands in the same order for any arguments, so an index names the same
  // command in both the old and the new list.
  auto scene = [&](Vec2 card, const char* text, float textWidth, float degrees, float clipWidth, float dx,
                   float coverAlpha) {
    std::vector<DrawCommand> c = {field, stripe};
    auto stack = shadowed(card);
    c.insert(c.end(), stack.begin(), stack.end());
    c.push_back(label(text, textWidth));
    c.push_back(turned(degrees));
    // When only this clip changes, the blue box inside it stays equal, yet the part that is no
    // longer shown must be repaired.
    c.push_back(Clip({0, 880}, {clipWidth, 100}));
    c.push_back(Box(ShapeKind::Solid, {0, 880}, {1080, 100}, kBlue));
    c.push_back(Pop());
    c.push_back(mesh(dx));
    DrawCommand cover = Box(ShapeKind::Solid, {0, 0}, {1080, 1920}, {0, 0, 0, 1});
    // At 0 the cover is in the list but invisible. Fading it in touches the whole canvas, which is
    // why that case expects full damage.
    cover.alpha = coverAlpha;
    c.push_back(cover);
    return c;
  };
  const auto before = scene({100, 300}, "12", 200, 10, 600, 0, 0);
  const struct {
    const char* name;
    std::vector<DrawCommand> after;
    bool part;  // whether the damage is less than the whole target
  } cases[] = {
      {"a card and its shadow move", scene({140, 340}, "12", 200, 10, 600, 0, 0), true},
      {"a label grows past its box", scene({100, 300}, "1234567", 200, 10, 600, 0, 0), true},
      {"a turned shape turns", scene({100, 300}, "12", 200, 35, 600, 0, 0), true},
      {"a clip narrows", scene({100, 300}, "12", 200, 10, 300, 0, 0), true},
      {"a mesh moves", scene({100, 300}, "12", 200, 10, 600, 150, 0), true},
      {"a cover fades in", scene({100, 300}, "12", 200, 10, 600, 0, 0.3f), false},
  };
  for (const auto& c : cases) {
    DrawList from, to;
    from.commands = before;
    to.commands = c.after;
    // Indices of the commands that differ. The loop reads both lists at i, so they must be equally
    // long, which `scene` ensures.
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < to.commands.size(); ++i)
      if (to.commands[i] != from.commands[i]) changed.push_back(i);
    ASSERT_FALSE(changed.empty()) << c.name;

    auto partial = OffscreenTarget::Create(270, 480), whole = OffscreenTarget::Create(270, 480);
    ASSERT_TRUE(partial && whole);
    // Twice each, so both targets know the same shapes from the frame before.
    partial->Render(from);
    partial->Render(from);
    SdlRenderer& backend = partial->Backend();
    // The order matters: BuildFrame takes in the new list, Damage then compares it with the frame
    // before, and DrawFrame paints only inside the resulting box.
    backend.BuildFrame(to);
    std::optional<PixelBox> damage = backend.Damage(changed);
    // No value would mean that the whole target has to be redrawn, so there would be no box to
    // test.
    ASSERT_TRUE(damage.has_value()) << c.name;
    EXPECT_EQ(damage->w * damage->h < 270 * 480, c.part) << c.name;
    // Outside the box the target still shows the old frame, so a box that is too small leaves
    // stale pixels behind.
    backend.DrawFrame(&*damage);
    whole->Render(from);
    whole->Render(to);
    // Pixels are counted instead of checked one by one, so a failing case gives one message and
    // not thousands.
    int stale = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 270; ++x) {
        Rgba8 a = *partial->ReadPixel(x, y), b = *whole->ReadPixel(x, y);
        // A difference above 24 in one channel is enough; smaller ones are accepted as differences
        // in smoothing.
        stale += std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24;
      }
    EXPECT_EQ(stale, 0) << c.name;
  }
}

TEST(RendererDamage, AnotherTargetSizeOrNewSpritePixelsDamageEverything) {
  std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  ASSERT_TRUE(Sprites::Register("test-damage", 4, 4, pixels));
  DrawList list;
  list.commands = {Box(ShapeKind::Sprite, {100, 100}, {200, 200}, {1, 1, 1, 1})};
  list.commands[0].sprite = "test-damage";
  auto target = OffscreenTarget::Create(270, 480);
  ASSERT_NE(target, nullptr);
  SdlRenderer& backend = target->Backend();
  backend.BuildFrame(list);
  // There is no earlier frame to compare with, so no box can be given and everything counts as
  // damaged.
  EXPECT_FALSE(backend.Damage({}).has_value()) << "the first frame";
  backend.BuildFrame(list);
  ASSERT_TRUE(backend.Damage({}).has_value());
  // An empty box differs from no box: it says that nothing needs redrawing.
  EXPECT_TRUE(backend.Damage({}).value().Empty()) << "nothing changed";
  // The list has one command, so index 5 is out of range, and the answer falls back to everything.
  EXPECT_FALSE(backend.Damage({5}).has_value()) << "a command the list does not have";
  // Changes one byte of the image but not the command, so the list of changed commands stays empty
  // and the damage has to be noticed through the sprite itself.
  pixels[0] = 0;
  ASSERT_TRUE(Sprites::Register("test-damage", 4, 4, pixels));
  backend.BuildFrame(list);
  EXPECT_FALSE(backend.Damage({}).has_value()) << "the sprite's pixels changed under the same command";
  Sprites::Remove("test-damage");
}

}  // namespace Platform
