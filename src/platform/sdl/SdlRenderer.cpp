/*
 * Turns a draw list into SDL calls in two stages: Build walks the commands and records fills,
 * copies, turned copies and triangles in target pixels, and Submit replays them batch by batch.
 * BuildFrame records into the renderer's own frame, which DrawFrame, RedrawLast and Damage then
 * use, while Prepare hands out a separate one. The helpers here extend only the last batch, so
 * drawing order stays that of the list. During Build, `out` points at the frame being filled and
 * currentClip names the clip for new batches; the Add helpers rely on both.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Log.h"
#include "platform/Sprites.h"
#include "platform/sdl/SdlRendererImpl.h"
#include "platform/sdl/TextPrerender.h"

namespace Platform {

// Clearing keeps the vectors' storage, so a frame that is built again and again soon stops
// allocating. Clearing textures also lets go of the handles that kept evicted textures alive, so
// the old batches' raw texture pointers must be gone by then as well.
void PreparedFrame::Reset() {
  vertices.clear();
  indices.clear();
  batches.clear();
  rects.clear();
  copies.clear();
  turned.clear();
  clips.clear();
  textures.clear();
  bounds.clear();
}

SdlRenderer::Impl::Impl(SDL_Renderer* target) : renderer(target) {
  SDL_RendererInfo info;
  // If the query fails, the target counts as not software, and ScaledSprite then leaves all
  // scaling to SDL.
  software = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Returns the number to add to the caller's own vertex numbers, counted from the batch's first
// vertex and not from the frame's. If the batch began at vertex 40 and the frame now has 48, the
// result is 8. The texture handle is stored only when a batch starts, as one reference is enough
// to keep it alive for the whole batch.
int SdlRenderer::Impl::BeginTriangles(SDL_Texture* texture, const Sdl::TexturePtr* keepAlive) {
  auto& batches = out->batches;
  if (batches.empty() || batches.back().op != PreparedFrame::Op::Triangles || batches.back().texture != texture ||
      batches.back().clip != currentClip) {
    // Each batch hands SDL only its own vertices, so SDL's per-vertex checks stay linear.
    batches.push_back({.texture = texture,
                       .clip = currentClip,
                       .firstVertex = static_cast<int>(out->vertices.size()),
                       .firstIndex = static_cast<int>(out->indices.size())});
    if (keepAlive) out->textures.push_back(*keepAlive);
  }
  return static_cast<int>(out->vertices.size()) - batches.back().firstVertex;
}

namespace {
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

// Neighbouring fills with the same colour and clip share a batch and reach SDL in one call. The
// test looks at the last batch only: joining an earlier one would move the fill beneath whatever
// was drawn in between.
void SdlRenderer::Impl::AddFill(const SDL_Rect& rect, SDL_Color color) {
  if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
  auto& batches = out->batches;
  if (batches.empty() || batches.back().op != PreparedFrame::Op::Fill || batches.back().clip != currentClip ||
      !SameColor(batches.back().color, color))
    batches.push_back({.clip = currentClip,
                       .op = PreparedFrame::Op::Fill,
                       .first = static_cast<int>(out->rects.size()),
                       .color = color});
  out->rects.push_back(rect);
  ++batches.back().count;
}

// The batch key includes the colour and the blend mode because Submit sets these once per batch,
// on the texture itself. A copy that differs in either must start a new batch.
void SdlRenderer::Impl::AddCopy(const Sdl::TexturePtr& texture, const SDL_Rect& source, const SDL_Rect& target,
                                SDL_Color color, SDL_BlendMode blend) {
  if (target.w <= 0 || target.h <= 0 || source.w <= 0 || source.h <= 0 || color.a == 0) return;
  auto& batches = out->batches;
  if (batches.empty() || batches.back().op != PreparedFrame::Op::Copy || batches.back().texture != texture.get() ||
      batches.back().clip != currentClip || !SameColor(batches.back().color, color) || batches.back().blend != blend) {
    batches.push_back({.texture = texture.get(),
                       .clip = currentClip,
                       .op = PreparedFrame::Op::Copy,
                       .first = static_cast<int>(out->copies.size()),
                       .color = color,
                       .blend = blend});
    out->textures.push_back(texture);
  }
  out->copies.push_back({source, target});
  ++batches.back().count;
}

void SdlRenderer::Impl::AddTurnedCopy(const Sdl::TexturePtr& texture, const SDL_FRect& target, double degrees,
                                      SDL_Color color) {
  if (color.a == 0) return;
  auto& batches = out->batches;
  if (batches.empty() || batches.back().op != PreparedFrame::Op::Turned || batches.back().texture != texture.get() ||
      batches.back().clip != currentClip || !SameColor(batches.back().color, color)) {
    batches.push_back({.texture = texture.get(),
                       .clip = currentClip,
                       .op = PreparedFrame::Op::Turned,
                       .first = static_cast<int>(out->turned.size()),
                       .color = color});
    out->textures.push_back(texture);
  }
  out->turned.push_back({target, degrees});
  ++batches.back().count;
}

// Tells whether a command hides the whole canvas, so that everything before it can be skipped. A
// wrong true would lose visible drawing, while false merely costs some hidden work, so each
// doubtful case answers false: a translucent colour, rounded corners on a gradient, a turned or
// mirrored transform.
bool SdlRenderer::Impl::CoversCanvas(const DrawCommand& cmd, const Affine2D& toPixels) {
  if (cmd.kind != DrawCommand::Kind::Shape || cmd.alpha < 1 || cmd.color.a < 1) return false;
  // Without turning or mirroring, the two transformed corners below are the true minimum and
  // maximum. Writing !(a > 0) also rejects NaN.
  if (toPixels.b != 0 || toPixels.c != 0 || !(toPixels.a > 0) || !(toPixels.d > 0)) return false;
  switch (cmd.shape) {
    case ShapeKind::Solid:
      break;
    case ShapeKind::Gradient:
      if (cmd.radius > 0 || cmd.color2.a < 1) return false;
      break;
    case ShapeKind::Sprite: {
      // This call has to come before the opaque test: it uploads new or changed pixels and works
      // out the flag that the next line reads.
      if (!SpriteTexture(cmd.sprite)) return false;
      if (!sprites[cmd.sprite].opaque) return false;
      break;
    }
    default:
      return false;
  }
  const SDL_Rect& canvas = out->canvasRect;
  Vec2 lo = toPixels.Apply({0, 0}), hi = toPixels.Apply({cmd.width, cmd.height});
  return lo.x <= float(canvas.x) && lo.y <= float(canvas.y) && hi.x >= float(canvas.x + canvas.w) &&
         hi.y >= float(canvas.y + canvas.h);
}

// Finds the last command outside any clip that covers the canvas; drawing can start there. For a
// shape, a full background and a text the result is 1, and the shape is never drawn. Since the
// start lies at clip depth 0, skipping the earlier commands cannot leave a clip half open.
std::size_t SdlRenderer::Impl::FirstVisibleCommand(const DrawList& list, const Affine2D& canvasToPixels) {
  std::size_t first = 0;
  int depth = 0;
  for (std::size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& cmd = list.commands[i];
    if (cmd.kind == DrawCommand::Kind::PushClip)
      ++depth;
    else if (cmd.kind == DrawCommand::Kind::PopClip)
      depth = std::max(0, depth - 1);  // a stray pop is ignored when drawing, too
    else if (depth == 0 && CoversCanvas(cmd, canvasToPixels * cmd.transform))
      first = i;
  }
  return first;
}

void SdlRenderer::Impl::Build(const DrawList& list, PreparedFrame& frame) {
  out = &frame;
  frame.Reset();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
  frame.targetWidth = w;
  frame.targetHeight = h;
  box = Letterbox::Fit({list.canvasWidth, list.canvasHeight}, {float(w), float(h)});
  // Both edges are rounded and the size is their difference, so it agrees with other edges rounded
  // the same way. A 540x960 canvas in 1280x720 has scale 0.75 and offset 437.5: the edges 437.5
  // and 842.5 become 438 and 843, a width of 405.
  Vec2 lo = box.ToTarget({0, 0}), hi = box.ToTarget({list.canvasWidth, list.canvasHeight});
  frame.canvasRect = {int(std::lround(lo.x)), int(std::lround(lo.y)), int(std::lround(hi.x) - std::lround(lo.x)),
                      int(std::lround(hi.y) - std::lround(lo.y))};
  frame.clear = ToSdl(list.clearColor);
  frame.bars = letterboxColor ? ToSdl(*letterboxColor) : frame.clear;
  // The bottom entry is the canvas itself and is never popped, so clipStack.back() is valid
  // throughout the build. A currentClip of -1 stands for this entry.
  clipStack.assign(1, frame.canvasRect);
  currentClip = -1;
  clippedAway = frame.canvasRect.w <= 0 || frame.canvasRect.h <= 0;
  Affine2D canvasToPixels = box.Transform();

  // The swap moves what the last build recorded into the "before" sets, and the clear then empties
  // the sets for this build. Clearing first would lose the record.
  layerStacksSeenBefore_.swap(layerStacksSeen_);
  layerStacksSeen_.clear();
  turnedSeenBefore_.swap(turnedSeen_);
  turnedSeen_.clear();
  std::size_t first = FirstVisibleCommand(list, canvasToPixels);
  RasteriseNewText(list, first, canvasToPixels);
  // Commands before `first` keep these empty bounds and so add nothing to the damage.
  frame.bounds.assign(list.commands.size(), SDL_Rect{0, 0, 0, 0});
  for (std::size_t i = first; i < list.commands.size(); ++i) {
    const DrawCommand& cmd = list.commands[i];
    const Mark mark = MarkNow();
    const std::size_t from = i;
    switch (cmd.kind) {
      case DrawCommand::Kind::PushClip:
        PushClip(cmd);
        // A clip draws nothing, yet changing it can change everything inside, so its bounds are
        // the whole clipped area. The continue keeps the general code below from overwriting them
        // with an empty box.
        frame.bounds[i] = clipStack.back();
        continue;
      case DrawCommand::Kind::PopClip:
        PopClip();
        break;
      case DrawCommand::Kind::Shape:
        if (clippedAway) break;
        // AddShapeLayers returns how many commands it drew together, or 0 if this shape must be
        // drawn alone. With 3 drawn at i = 5, i moves to 7, the loop goes on at 8, and commands 5
        // to 7 get the same bounds below.
        if (std::size_t drawn = AddShapeLayers(list, i, canvasToPixels); drawn > 0)
          i += drawn - 1;
        else
          AddShape(cmd, canvasToPixels * cmd.transform);
        break;
      case DrawCommand::Kind::Text:
        if (!clippedAway) AddText(cmd, canvasToPixels * cmd.transform);
        break;
      case DrawCommand::Kind::Mesh:
        if (!clippedAway) AddMesh(cmd);
        break;
    }
    // A stack of layers drawn as one composite shares its bounds.
    const SDL_Rect drawn = DrawnSince(mark);
    for (std::size_t j = from; j <= i; ++j) frame.bounds[j] = drawn;
  }
  if (clipStack.size() > 1)
    Log::Warning("[Renderer] " + std::to_string(clipStack.size() - 1) + " clip(s) left open at the end of the frame");
  stats.batches = static_cast<int>(frame.batches.size());
  stats.vertices = static_cast<int>(frame.vertices.size());
  stats.indices = static_cast<int>(frame.indices.size());
  stats.textTextures = textCache.Size();
  stats.textBytes = textCache.Cost();
  if (!firstFrameBuilt) {
    firstFrameBuilt = true;
    DropPrerenderedText();
  }
  out = nullptr;
}

// Measures what was added to the frame since the mark by taking the box around every new rectangle
// and vertex. The box starts inside out, from +infinity to -infinity, so if nothing was added the
// test after the loops fails and an empty rectangle comes back.
SDL_Rect SdlRenderer::Impl::DrawnSince(const Mark& mark) const {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto add = [&](float ax, float ay, float bx, float by) {
    x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
  };
  auto addRect = [&](const SDL_Rect& r) { add(float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)); };
  for (std::size_t i = mark.rects; i < out->rects.size(); ++i) addRect(out->rects[i]);
  for (std::size_t i = mark.copies; i < out->copies.size(); ++i) addRect(out->copies[i].target);
  for (std::size_t i = mark.turned; i < out->turned.size(); ++i) {
    // The turned box's bounds: its half sizes projected on both axes.
    const PreparedFrame::TurnedBlit& t = out->turned[i];
    double radians = t.degrees * std::numbers::pi / 180;
    auto c = float(std::abs(std::cos(radians))), s = float(std::abs(std::sin(radians)));
    float hw = t.target.w / 2, hh = t.target.h / 2, cx = t.target.x + hw, cy = t.target.y + hh;
    // For a 100x20 box turned by 90 degrees, c is 0 and s is 1, so the half sizes swap from 50 and
    // 10 to 10 and 50.
    float ex = c * hw + s * hh, ey = s * hw + c * hh;
    add(cx - ex, cy - ey, cx + ex, cy + ey);
  }
  for (std::size_t i = mark.vertices; i < out->vertices.size(); ++i) {
    const SDL_FPoint& p = out->vertices[i].position;
    add(p.x, p.y, p.x, p.y);
  }
  if (!(x0 <= x1 && y0 <= y1)) return {0, 0, 0, 0};
  // Filtering and feathered edges reach a pixel past the geometry; whole pixels outward, and
  // nothing beyond the target (which also keeps a wild coordinate from overflowing).
  const float w = float(out->targetWidth), h = float(out->targetHeight);
  auto clampTo = [](float v, float hi) { return int(std::clamp(v, 0.f, hi)); };
  // Geometry from x = 10.4 to 20.2 gives left 10 - 2 = 8 and right 21 + 2 = 23, a width of 15.
  int left = clampTo(std::floor(x0) - 2, w), top = clampTo(std::floor(y0) - 2, h);
  int right = clampTo(std::ceil(x1) + 2, w), bottom = clampTo(std::ceil(y1) + 2, h);
  return {left, top, right - left, bottom - top};
}

void SdlRenderer::Impl::PushClip(const DrawCommand& cmd) {
  Affine2D toPixels = box.Transform() * cmd.transform;
  Vec2 corners[4] = {toPixels.Apply({0, 0}), toPixels.Apply({cmd.width, 0}), toPixels.Apply({0, cmd.height}),
                     toPixels.Apply({cmd.width, cmd.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vec2 c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  // This refers into the stack, so it must not be used after the push_back below, which may move
  // the entries.
  const SDL_Rect& outer = clipStack.back();
  // Clamp before converting: a wild transform must not overflow the integer rectangle.
  auto clampX = [&](float v) { return int(std::lround(std::clamp(v, float(outer.x), float(outer.x + outer.w)))); };
  auto clampY = [&](float v) { return int(std::lround(std::clamp(v, float(outer.y), float(outer.y + outer.h)))); };
  SDL_Rect r;
  if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
    r.x = clampX(x0), r.y = clampY(y0);
    r.w = clampX(x1) - r.x, r.h = clampY(y1) - r.y;
  } else {
    // An infinite or NaN corner gives an empty clip that hides its contents. It is still pushed,
    // so the matching PopClip removes the right entry.
    r = {outer.x, outer.y, 0, 0};
  }
  clipStack.push_back(r);
  clippedAway = r.w <= 0 || r.h <= 0;
  out->clips.push_back(r);
  currentClip = static_cast<int>(out->clips.size()) - 1;
}

void SdlRenderer::Impl::PopClip() {
  if (clipStack.size() <= 1) {
    Log::Warning("[Renderer] PopClip without a matching PushClip ignored");
    return;
  }
  clipStack.pop_back();
  const SDL_Rect& r = clipStack.back();
  clippedAway = r.w <= 0 || r.h <= 0;
  if (clipStack.size() == 1) {
    currentClip = -1;
  } else {
    // The outer clip is recorded again under a new index instead of looking up its old one.
    // Batches compare clips by index, so drawing after the pop starts a new batch even if the
    // rectangle is the same.
    out->clips.push_back(r);
    currentClip = static_cast<int>(out->clips.size()) - 1;
  }
}

void SdlRenderer::Impl::AddMesh(const DrawCommand& cmd) {
  const auto& vs = cmd.vertices;
  const auto& is = cmd.indices;
  if (vs.empty() || is.empty()) return;
  if (is.size() % 3 != 0) {
    Log::Warning("[Renderer] Mesh with " + std::to_string(is.size()) + " indices (not whole triangles) skipped");
    return;
  }
  // All indices are checked before anything is recorded, so a bad mesh leaves no partial triangles
  // in the frame.
  for (int i : is)
    if (i < 0 || i >= static_cast<int>(vs.size())) {
      Log::Warning("[Renderer] Mesh index " + std::to_string(i) + " outside its " + std::to_string(vs.size()) +
                   " vertices skipped");
      return;
    }
  const Sdl::TexturePtr* texture = cmd.sprite.empty() ? nullptr : SpriteTexture(cmd.sprite);
  if (!cmd.sprite.empty() && !texture) return;
  Color tint = cmd.color;
  tint.a *= cmd.alpha;
  int base = BeginTriangles(texture ? texture->get() : nullptr, texture);
  // Vertex positions are in canvas units and pass through the letterbox alone. Each vertex colour
  // is multiplied by the command's tint, whose alpha already includes the command's own.
  for (const MeshVertex& v : vs) AddVertex(box.ToTarget(v.position), ToSdl(Multiply(v.color, tint)), v.uv);
  for (int i : is) out->indices.push_back(base + i);
  EndTriangles();
}

// Each corner is transformed separately, so this also draws sheared quads that a turned copy
// cannot show. The two triangles share the diagonal from min to max.
void SdlRenderer::Impl::AddTexturedQuad(const Sdl::TexturePtr& texture, const Affine2D& toPixels, Vec2 min, Vec2 max,
                                        SDL_Color color) {
  int base = BeginTriangles(texture.get(), &texture);
  AddVertex(toPixels.Apply(min), color, {0, 0});
  AddVertex(toPixels.Apply({max.x, min.y}), color, {1, 0});
  AddVertex(toPixels.Apply(max), color, {1, 1});
  AddVertex(toPixels.Apply({min.x, max.y}), color, {0, 1});
  AddIndex(base, base + 1, base + 2);
  AddIndex(base, base + 2, base + 3);
  EndTriangles();
}

// Returns the sprite's texture, uploading it on first use or when the registered version has
// changed. The result points into the sprite map, so copy the handle if it must last; a frame that
// still shows the old pixels holds its own reference to the replaced texture.
const Sdl::TexturePtr* SdlRenderer::Impl::SpriteTexture(const std::string& name) {
  const SpriteImage* image = Sprites::Find(name);
  if (!image) {
    if (missingSprites.emplace(name, true).second) Log::Warning("[Renderer] Sprite \"" + name + "\" is not registered");
    return nullptr;
  }
  SpriteEntry& entry = sprites[name];
  if (entry.texture && entry.version == image->version) return &entry.texture;
  // New pixels under the same name: what the frame before showed of it is stale everywhere.
  if (entry.texture) spriteReplaced = true;
  // Kept in the software target's own pixel format: a scaled copy between equal formats is
  // stretched directly, where other formats are converted through scratch surfaces every time.
  spritePixels_.resize(image->rgba.size());
  int pitch = image->width * 4;
  entry.texture = Sdl::MakeTexture(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image->width, image->height));
  if (!entry.texture ||
      SDL_ConvertPixels(image->width, image->height, SDL_PIXELFORMAT_RGBA32, image->rgba.data(), pitch,
                        SDL_PIXELFORMAT_ARGB8888, spritePixels_.data(), pitch) != 0 ||
      SDL_UpdateTexture(entry.texture.get(), nullptr, spritePixels_.data(), pitch) != 0) {
    Log::Error("[Renderer] Could not upload sprite \"" + name + "\": " + SDL_GetError());
    // Removing the entry leaves no half-filled texture behind, and the next use of the sprite
    // tries the upload again.
    sprites.erase(name);
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.version = image->version;
  entry.opaque = true;
  // Byte 3 of each four is the alpha; the scan stops at the first pixel that is not fully opaque.
  for (std::size_t i = 3; i < image->rgba.size() && entry.opaque; i += 4) entry.opaque = image->rgba[i] == 255;
  return &entry.texture;
}

// Returns a copy of the sprite already stretched to the exact pixel size, or null when the caller
// should use the plain texture: on a target that is not software, at the sprite's own size, beyond
// 4096 pixels a side, or after a failure. The image version is part of the key, so replaced pixels
// are never found under their old entry.
const Sdl::TexturePtr* SdlRenderer::Impl::ScaledSprite(const std::string& name, int width, int height) {
  const SpriteImage* image = Sprites::Find(name);
  if (!software || !image || width <= 0 || height <= 0 || width > 4096 || height > 4096 ||
      (width == image->width && height == image->height))
    return nullptr;
  std::string key = name;
  key += '\0';
  key += std::to_string(image->version) + " " + std::to_string(width) + "x" + std::to_string(height);
  if (const Sdl::TexturePtr* found = scaledSprites.Find(key)) return found;
  // Stretched once with the same linear filter the copy would use, then copied pixel for pixel.
  Sdl::SurfacePtr source(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->rgba.data()), image->width,
                                                            image->height, 32, image->width * 4,
                                                            SDL_PIXELFORMAT_RGBA32));
  // The stretch needs two 32-bit surfaces of the same format, hence RGBA32 on both sides.
  Sdl::SurfacePtr stretched(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!source || !stretched || SDL_SoftStretchLinear(source.get(), nullptr, stretched.get(), nullptr) != 0)
    return nullptr;
  Sdl::TexturePtr texture = Sdl::MakeTexture(SDL_CreateTextureFromSurface(renderer, stretched.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return &scaledSprites.Insert(key, std::move(texture), std::size_t(width) * height * 4);
}

// Chooses among three ways to draw: a plain copy when the sprite is upright, a turned copy when
// TurnedPixelBox accepts the transform, and textured triangles for the rest.
void SdlRenderer::Impl::AddSprite(const DrawCommand& cmd, const Affine2D& toPixels) {
  const Sdl::TexturePtr* texture = SpriteTexture(cmd.sprite);
  if (!texture) return;
  Color tint = cmd.color;
  tint.a *= cmd.alpha;
  // Copy the handle: the sprite map may rehash later in the frame.
  Sdl::TexturePtr keep = *texture;
  SDL_Color color = ToSdl(tint);
  if (toPixels.b == 0 && toPixels.c == 0 && toPixels.a > 0 && toPixels.d > 0) {
    Vec2 lo = toPixels.Apply({0, 0}), hi = toPixels.Apply({cmd.width, cmd.height});
    const float limit = 1 << 24;  // beyond, the integer rectangle would overflow: leave it to triangles
    if (std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)}) < limit) {
      int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
      // Rounding edges instead of sizes keeps neighbours joined: sprites at 10..20.4 and
      // 20.4..30.8 become 10..20 and 20..31, with no gap or overlap.
      SDL_Rect target{x0, y0, int(std::lround(hi.x)) - x0, int(std::lround(hi.y)) - y0};
      if (const Sdl::TexturePtr* scaled = ScaledSprite(cmd.sprite, target.w, target.h)) keep = *scaled;
      int w = 0, h = 0;
      // The size is asked of the texture because `keep` may now be the stretched one, and the
      // source rectangle must cover whichever it is.
      SDL_QueryTexture(keep.get(), nullptr, nullptr, &w, &h);
      bool opaque = sprites[cmd.sprite].opaque && color.a == 255;
      AddCopy(keep, {0, 0, w, h}, target, color, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      return;
    }
  }
  // Turned: one turned copy is far cheaper for a software target than two textured triangles.
  SDL_FRect turned;
  double degrees = 0;
  if (TurnedPixelBox({cmd.width, cmd.height}, toPixels, turned, degrees)) {
    AddTurnedCopy(keep, turned, degrees, color);
    return;
  }
  AddTexturedQuad(keep, toPixels, {0, 0}, {cmd.width, cmd.height}, color);
}

// Replays a built frame. With a limit, each fill and batch is cut to that rectangle and the pixels
// outside keep what they had, so the target must still hold the earlier frame there.
void SdlRenderer::Impl::Submit(const PreparedFrame& f, const SDL_Rect* limit) {
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, f.bars.r, f.bars.g, f.bars.b, f.bars.a);
  if (limit)
    SDL_RenderFillRect(renderer, limit);  // a clear ignores the clip
  else
    SDL_RenderClear(renderer);
  if (SDL_Rect canvas = f.canvasRect;
      std::memcmp(&f.bars, &f.clear, sizeof f.bars) != 0 && (!limit || SDL_IntersectRect(&canvas, limit, &canvas))) {
    SDL_SetRenderDrawColor(renderer, f.clear.r, f.clear.g, f.clear.b, f.clear.a);
    SDL_RenderFillRect(renderer, &canvas);
  }
  // Opaque fills need no blending: the software renderer then fills memory directly.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  auto setBlend = [&](SDL_BlendMode mode) {
    if (mode != blend) SDL_SetRenderDrawBlendMode(renderer, blend = mode);
  };
  // No batch has clip -2, so the first batch drawn sets its clip, even when that is -1 for the
  // canvas.
  int clip = -2;
  bool failed = false, clippedAway = false;
  for (const PreparedFrame::Batch& b : f.batches) {
    if (b.op == PreparedFrame::Op::Triangles ? b.indexCount <= 0 : b.count <= 0) continue;
    if (b.clip != clip) {
      clip = b.clip;
      SDL_Rect area = clip < 0 ? f.canvasRect : f.clips[clip];
      clippedAway = limit && !SDL_IntersectRect(&area, limit, &area);
      if (!clippedAway) SDL_RenderSetClipRect(renderer, &area);
    }
    if (clippedAway) continue;
    switch (b.op) {
      // The colours travel in the vertices here; SDL ignores the texture's own colour and alpha
      // modulation for geometry, so values left by a copy batch do no harm.
      case PreparedFrame::Op::Triangles:
        setBlend(SDL_BLENDMODE_BLEND);
        failed |= SDL_RenderGeometry(renderer, b.texture, f.vertices.data() + b.firstVertex, b.vertexCount,
                                     f.indices.data() + b.firstIndex, b.indexCount) != 0;
        break;
      case PreparedFrame::Op::Fill:
        setBlend(b.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, b.color.r, b.color.g, b.color.b, b.color.a);
        failed |= SDL_RenderFillRects(renderer, f.rects.data() + b.first, b.count) != 0;
        break;
      case PreparedFrame::Op::Copy:
        // Modulation stays on the texture after the call, so every copy batch sets it anew, even
        // for plain white.
        SDL_SetTextureColorMod(b.texture, b.color.r, b.color.g, b.color.b);
        SDL_SetTextureAlphaMod(b.texture, b.color.a);
        SDL_SetTextureBlendMode(b.texture, b.blend);
        for (int i = b.first; i < b.first + b.count; ++i)
          failed |= SDL_RenderCopy(renderer, b.texture, &f.copies[i].source, &f.copies[i].target) != 0;
        // Triangles with the same texture blend by the texture's mode.
        if (b.blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        break;
      case PreparedFrame::Op::Turned:
        SDL_SetTextureColorMod(b.texture, b.color.r, b.color.g, b.color.b);
        SDL_SetTextureAlphaMod(b.texture, b.color.a);
        for (int i = b.first; i < b.first + b.count; ++i) {
          const PreparedFrame::TurnedBlit& t = f.turned[i];
          // A null centre turns the copy about the middle of its target, the same centre
          // DrawnSince assumes for the bounds.
          failed |= SDL_RenderCopyExF(renderer, b.texture, nullptr, &t.target, t.degrees, nullptr, SDL_FLIP_NONE) != 0;
        }
        break;
    }
    if (failed) {
      static bool said = false;
      if (!said) Log::Error(std::string("[Renderer] Drawing failed: ") + SDL_GetError());
      said = true;
      // Resetting the flag lets the remaining batches be drawn; only the first failure of the
      // process is logged.
      failed = false;
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  // SDL may queue draw calls. Flushing carries them out now, which matters to OffscreenTarget, as
  // it reads the surface without asking the renderer.
  SDL_RenderFlush(renderer);
}

SdlRenderer::SdlRenderer(SDL_Renderer* target) : impl_(std::make_unique<Impl>(target)) {}
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(const DrawList& list) {
  BuildFrame(list);
  DrawFrame(nullptr);
}

// The last frame's size and bounds are set aside for Damage before Build, whose Reset would wipe
// them. The replaced-sprite flag is cleared here too, so that it covers this build.
void SdlRenderer::BuildFrame(const DrawList& list) {
  Impl& m = *impl_;
  m.previousWidth = m.frame.targetWidth;
  m.previousHeight = m.frame.targetHeight;
  m.previousBounds.swap(m.frame.bounds);
  m.spriteReplaced = false;
  m.Build(list, m.frame);
}

// Returns the box that must be repainted when only the commands at the given indices changed, or
// nullopt when the whole target must be. Old and new bounds are joined so that the place a command
// left is repainted as well: a move from x 10..20 to 40..50 gives 10..50. It compares the last two
// BuildFrame calls, so ask after building and before the next build.
std::optional<PixelBox> SdlRenderer::Damage(const std::vector<std::size_t>& changed) const {
  const Impl& m = *impl_;
  const PreparedFrame& f = m.frame;
  if (m.spriteReplaced || m.previousWidth != f.targetWidth || m.previousHeight != f.targetHeight ||
      m.previousBounds.size() != f.bounds.size())
    return std::nullopt;
  SDL_Rect damage{0, 0, 0, 0};
  for (std::size_t i : changed) {
    if (i >= f.bounds.size()) return std::nullopt;
    SDL_UnionRect(&damage, &m.previousBounds[i], &damage);
    SDL_UnionRect(&damage, &f.bounds[i], &damage);
  }
  return PixelBox{damage.x, damage.y, damage.w, damage.h};
}

void SdlRenderer::DrawFrame(const PixelBox* limit) {
  if (!limit) return impl_->Submit(impl_->frame, nullptr);
  SDL_Rect rect{limit->x, limit->y, limit->w, limit->h};
  impl_->Submit(impl_->frame, &rect);
}

// Building into a new frame leaves the one used by DrawFrame and RedrawLast as it was. The result
// holds references to its textures, which belong to this renderer, so it can be submitted only
// here.
std::shared_ptr<const PreparedFrame> SdlRenderer::Prepare(const DrawList& list) {
  auto frame = std::make_shared<PreparedFrame>();
  impl_->Build(list, *frame);
  return frame;
}

void SdlRenderer::Submit(const PreparedFrame& frame) { impl_->Submit(frame); }
// Repeats the frame from the last BuildFrame or Render; one passed to Submit is not remembered.
void SdlRenderer::RedrawLast() { impl_->Submit(impl_->frame); }

// Reads the pixels back through the renderer, so it also works when the target is a window and no
// surface is at hand.
bool SdlRenderer::SavePng(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error("[Renderer] Nothing to save to \"" + path + "\": the target has no size");
    return false;
  }
  Sdl::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot ||
      SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
      IMG_SavePNG(shot.get(), path.c_str()) != 0) {
    Log::Error("[Renderer] Could not save \"" + path + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

// Build reads this colour, so a change shows from the next built frame on and RedrawLast still
// uses the old one. With nullopt the bars take the list's clear colour.
void SdlRenderer::SetLetterboxColor(std::optional<Color> color) { impl_->letterboxColor = color; }
void SdlRenderer::SetTextCacheLimits(std::size_t entries, std::size_t bytes) {
  impl_->textCache.SetLimits(entries, bytes);
}
SdlRenderer::Stats SdlRenderer::LastFrameStats() const { return impl_->stats; }

}  // namespace Platform
