/*
 * Walks a draw list in order and paints each command through SDL's 2D renderer. Paint works out
 * the canvas-to-pixel fit, turns each command's transform into a Placement, and hands both to the
 * painter for that kind. Shapes and text are cut into boxes in local units that all end in Piece,
 * while meshes go to SDL as triangles. Textures and fonts are made on first use and cached until
 * the painter goes, so a repeated screen costs mostly copies. Clips form a stack that starts empty
 * for each list.
 */
#include "plain/PlainPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plain/PlainTextures.h"
#include "platform/Sprites.h"
#include "platform/sdl/FontLocator.h"

namespace Bench {

using Platform::DrawCommand;
using Platform::ShapeKind;

namespace {

constexpr int kDiscSize = 256, kCornerSize = 64, kRingSteps = 64, kGradientSteps = 64;

// Rounds to the nearest step after clamping, so 0.5 becomes 128 and values beyond 0 to 1 cannot
// wrap round. `alpha` scales only the alpha channel.
SDL_Color ToSdl(Platform::Color c, float alpha) {
  auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// The scales are the lengths of the transformed unit axes, and the turn is read from the x axis
// alone: a = 0, b = 2 gives sx = 2 and 90 degrees. Lengths are never negative, so a Placement
// carries position, size and turn, but no mirroring or shear.
PlainPainter::Placement Place(const Platform::Affine2D& t) {
  float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
  float degrees = std::atan2(t.b, t.a) * 180.0f / 3.14159265f;
  return {{t.tx, t.ty}, sx, sy, degrees};
}

}  // namespace

PlainPainter::PlainPainter(SDL_Renderer* renderer) : renderer_(renderer) {
  // SDL_ttf may already be running in this process, so it is started only if needed, and the
  // destructor leaves it running.
  if (!TTF_WasInit()) TTF_Init();
  Uint32 white = 0xFFFFFFFF;
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  SDL_UpdateTexture(white_, nullptr, &white, 4);
  SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  disc_ = MakeDisc(renderer_, kDiscSize);
  corner_ = MakeCorner(renderer_, kCornerSize);
}

// SDL textures belong to their renderer, so the painter has to be destroyed while the renderer is
// still alive.
PlainPainter::~PlainPainter() {
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  for (auto& [key, sprite] : sprites_) SDL_DestroyTexture(sprite.second);
  for (auto& [key, t] : gradients_) SDL_DestroyTexture(t);
  for (auto& [key, t] : rings_) SDL_DestroyTexture(t);
  SDL_DestroyTexture(corner_);
  SDL_DestroyTexture(disc_);
  SDL_DestroyTexture(white_);
}

void PlainPainter::Paint(const Platform::DrawList& list) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // The smaller ratio fits the whole canvas and the offset centres it: an 800 by 600 canvas on a
  // 1000 by 600 target gets scale 1 and 100 pixels free on each side.
  scale_ = std::min(w / list.canvasWidth, h / list.canvasHeight);
  offset_ = {(w - list.canvasWidth * scale_) * 0.5f, (h - list.canvasHeight * scale_) * 0.5f};
  SDL_Color clear = ToSdl(list.clearColor, 1);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  // Filled rectangles use the renderer's blend mode, while copies use their texture's own, so
  // translucent plain fills depend on this line.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A clip left pushed by an earlier list must not narrow this one.
  clips_.clear();
  const Platform::Affine2D canvasToPixels{scale_, 0, 0, scale_, offset_.x, offset_.y};
  for (const DrawCommand& cmd : list.commands) {
    Placement at = Place(canvasToPixels * cmd.transform);
    switch (cmd.kind) {
      case DrawCommand::Kind::Shape:
        Shape(cmd, at);
        break;
      case DrawCommand::Kind::Text:
        Text(cmd, at);
        break;
      case DrawCommand::Kind::Mesh:
        Mesh(cmd);
        break;
      case DrawCommand::Kind::PushClip:
        PushClip(cmd, at);
        break;
      case DrawCommand::Kind::PopClip:
        PopClip();
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // SDL batches its draw calls; the flush hands them over before Paint returns. Presenting the
  // target is left to the caller.
  SDL_RenderFlush(renderer_);
}

// The last step for every shape and text run. Upright pieces go out in whole pixels; turned ones
// keep their fractions and rotate. With no texture the piece is a plain fill.
void PlainPainter::Piece(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect local, const Placement& at,
                         SDL_Color color, SDL_RendererFlip flip) {
  if (color.a == 0 || local.w <= 0 || local.h <= 0) return;
  SDL_FRect dst{at.origin.x + local.x * at.sx, at.origin.y + local.y * at.sy, local.w * at.sx, local.h * at.sy};
  bool upright = std::fabs(at.degrees) < 0.01f;
  // Upright pieces snap their edges to whole pixels, so the pieces of one shape meet exactly.
  int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
  // The width comes from two rounded edges, not from rounding the width itself. A piece from 10.4
  // to 15.8 covers 10 to 16, and its neighbour starting at 15.8 begins at 16; rounding the width
  // of 5.4 to 5 would leave a gap of one pixel.
  SDL_Rect pixels{x0, y0, int(std::lround(dst.x + dst.w)) - x0, int(std::lround(dst.y + dst.h)) - y0};
  if (upright && (pixels.w <= 0 || pixels.h <= 0)) return;
  if (!texture && upright) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &pixels);
    return;
  }
  // SDL_RenderFillRect cannot rotate, so a turned fill stretches the single white pixel instead.
  if (!texture) texture = white_;
  // The tint stays on the texture after the copy, and cached textures are shared between commands,
  // so colour and alpha are set before every copy.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  if (upright) {
    SDL_RenderCopyEx(renderer_, texture, source, &pixels, 0, nullptr, flip);
  } else {
    // Turned about the box's own origin, as the draw list's transform turns it.
    SDL_FPoint centre{at.origin.x - dst.x, at.origin.y - dst.y};
    SDL_RenderCopyExF(renderer_, texture, source, &dst, at.degrees, &centre, flip);
  }
}

// A rectangle with round corners: four corner copies and three filled bands; `body` (null for a
// plain fill) covers the bands, and the corners take the top and bottom colours.
void PlainPainter::RoundedBox(SDL_Texture* body, const DrawCommand& cmd, const Placement& at, SDL_Color top,
                              SDL_Color bottom) {
  // Limited to half the shorter side so corners never overlap. A 100 by 40 box with radius 30 gets
  // radius 20; its middle band then has no height and Piece drops it.
  float w = cmd.width, h = cmd.height, r = std::clamp(cmd.radius, 0.0f, std::min(w, h) * 0.5f);
  // The band rows of a gradient texture that match each band.
  auto rows = [&](float y0, float y1) {
    // For h = 100 and r = 25 the 64 rows split into 0-15, 16-47 and 48-63. At least one row is
    // kept, so a thin band still has something to copy.
    return SDL_Rect{0, int(y0 / h * kGradientSteps), 1, std::max(1, int((y1 - y0) / h * kGradientSteps))};
  };
  SDL_Rect topRows = rows(0, r), middleRows = rows(r, h - r), bottomRows = rows(h - r, h);
  // The gradient texture already holds its colours and alpha, so it is copied with a white tint
  // that changes nothing.
  SDL_Color bodyColor = body ? SDL_Color{255, 255, 255, 255} : top;
  Piece(body, body ? &topRows : nullptr, {r, 0, w - 2 * r, r}, at, bodyColor);
  Piece(body, body ? &middleRows : nullptr, {0, r, w, h - 2 * r}, at, bodyColor);
  Piece(body, body ? &bottomRows : nullptr, {r, h - r, w - 2 * r, r}, at, body ? bodyColor : bottom);
  if (r <= 0) return;
  // One quarter-disc serves all four corners through flips. Each corner has one flat colour, even
  // beside a gradient body.
  Piece(corner_, nullptr, {0, 0, r, r}, at, top);
  Piece(corner_, nullptr, {w - r, 0, r, r}, at, top, SDL_FLIP_HORIZONTAL);
  Piece(corner_, nullptr, {0, h - r, r, r}, at, bottom, SDL_FLIP_VERTICAL);
  Piece(corner_, nullptr, {w - r, h - r, r, r}, at, bottom, SDL_RendererFlip(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
}

void PlainPainter::Shape(const DrawCommand& cmd, const Placement& at) {
  SDL_Color color = ToSdl(cmd.color, cmd.alpha);
  SDL_FRect box{0, 0, cmd.width, cmd.height};
  switch (cmd.shape) {
    case ShapeKind::Solid:
      Piece(nullptr, nullptr, box, at, color);
      break;
    case ShapeKind::RoundedRect:
      RoundedBox(nullptr, cmd, at, color, color);
      break;
    case ShapeKind::Circle:
      Piece(disc_, nullptr, box, at, color);
      break;
    case ShapeKind::Ring: {
      float outer = std::min(cmd.width, cmd.height) * 0.5f;
      // The hole's radius as a share of the outer one: a box of 100 with thickness 10 gives 1 - 10
      // / 50 = 0.8. A thickness of at least the outer radius gives 0, a full disc.
      float inner = outer > 0 ? std::clamp(1 - cmd.thickness / outer, 0.0f, 1.0f) : 0;
      Piece(Ring(inner), nullptr, box, at, color);
      break;
    }
    case ShapeKind::Gradient: {
      SDL_Color bottom = ToSdl(cmd.color2, cmd.alpha);
      SDL_Texture* body = Gradient(color, bottom);
      if (cmd.radius > 0)
        RoundedBox(body, cmd, at, color, bottom);
      else
        Piece(body, nullptr, box, at, {255, 255, 255, 255});
      break;
    }
    case ShapeKind::Sprite:
      // An unknown sprite name draws nothing.
      if (SDL_Texture* sprite = Sprite(cmd.sprite)) Piece(sprite, nullptr, box, at, color);
      break;
  }
}

// Lines as the toolkit broke them; each run a prerendered white texture at the pixel size it
// covers, tinted; the runs of a line share its baseline.
void PlainPainter::Text(const DrawCommand& cmd, const Placement& at) {
  SDL_Color color = ToSdl(cmd.color, cmd.alpha);
  // One font size has to serve both axes, so unequal scales are averaged geometrically. The
  // negated test below also turns away NaN.
  float pixelsPerUnit = std::sqrt(at.sx * at.sy);
  if (color.a == 0 || !(pixelsPerUnit > 1e-4f)) return;
  // Ties a cached texture back to local units. Size 24 at 1.5 pixels per unit renders at 36
  // points, so a texture pixel is 24 / 36 units, and Piece's scale of 1.5 brings it back to one
  // pixel on the target. The pointer stays good while later runs add entries, because std::map
  // does not move its nodes.
  struct Run {
    const TextEntry* entry;
    float unitsPerPixel;
  };
  // The first pass only measures: vertical alignment needs the height of the whole block before
  // anything is drawn.
  std::vector<std::vector<Run>> lines;
  float blockHeight = 0;
  for (const auto& line : cmd.lines) {
    auto& runs = lines.emplace_back();
    float lineSkip = 0;
    for (const auto& run : line) {
      if (!(run.size > 0)) continue;
      int points = std::clamp(int(std::lround(run.size * pixelsPerUnit)), 1, 512);
      const TextEntry* entry = TextTexture(cmd.font, cmd.bold, points, run.text);
      // Nothing has been drawn yet, so a missing font drops the whole command, not just part of
      // its text.
      if (!entry) return;
      runs.push_back({entry, run.size / float(points)});
      lineSkip = std::max(lineSkip, entry->lineSkip * runs.back().unitsPerPixel);
    }
    // A run with empty text still brings its font's line skip, so a blank line keeps its height; a
    // line with no usable run adds none.
    blockHeight += lineSkip * cmd.lineSpacing;
  }
  float y = 0;
  if (cmd.valign == Platform::TextVAlign::Middle) y = (cmd.height - blockHeight) * 0.5f;
  if (cmd.valign == Platform::TextVAlign::Bottom) y = cmd.height - blockHeight;
  for (const auto& runs : lines) {
    float width = 0, ascent = 0, lineSkip = 0;
    for (const Run& r : runs) {
      width += r.entry->width * r.unitsPerPixel;
      // The tallest ascent sets the line's baseline, and each run is lowered by its difference
      // from it, so mixed sizes sit on one line.
      ascent = std::max(ascent, r.entry->ascent * r.unitsPerPixel);
      lineSkip = std::max(lineSkip, r.entry->lineSkip * r.unitsPerPixel);
    }
    float x = 0;
    if (cmd.align == Platform::TextAlign::Center) x = (cmd.width - width) * 0.5f;
    if (cmd.align == Platform::TextAlign::Right) x = cmd.width - width;
    for (const Run& r : runs) {
      float u = r.unitsPerPixel;
      if (r.entry->texture)
        Piece(r.entry->texture, nullptr, {x, y + ascent - r.entry->ascent * u, r.entry->width * u, r.entry->height * u},
              at, color);
      x += r.entry->width * u;
    }
    y += lineSkip * cmd.lineSpacing;
  }
}

// Free-form triangles (the traced line, confetti) are already triangles: handed to SDL as they are.
void PlainPainter::Mesh(const DrawCommand& cmd) {
  // SDL_RenderGeometry reads the indices in threes, so an incomplete list is skipped whole.
  if (cmd.vertices.empty() || cmd.indices.empty() || cmd.indices.size() % 3) return;
  SDL_Texture* texture = cmd.sprite.empty() ? nullptr : Sprite(cmd.sprite);
  if (!cmd.sprite.empty() && !texture) return;
  vertices_.clear();
  for (const auto& v : cmd.vertices) {
    Platform::Color c{v.color.r * cmd.color.r, v.color.g * cmd.color.g, v.color.b * cmd.color.b,
                      v.color.a * cmd.color.a};
    // Vertices are taken as canvas units and mapped by the fit alone. Their colours are multiplied
    // by the command's, whose `alpha` comes in through ToSdl.
    vertices_.push_back({{v.position.x * scale_ + offset_.x, v.position.y * scale_ + offset_.y},
                         ToSdl(c, cmd.alpha),
                         {v.uv.x, v.uv.y}});
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), cmd.indices.data(),
                     int(cmd.indices.size()));
}

void PlainPainter::PushClip(const DrawCommand& cmd, const Placement& at) {
  // The box's bounds on the target; a turned box clips to its upright bounds.
  float rad = at.degrees * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  // Turns all four corners and keeps the extremes: a 100 by 20 box turned by 90 degrees clips to
  // 20 by 100.
  for (auto [lx, ly] : {std::pair{0.0f, 0.0f}, {cmd.width, 0.0f}, {0.0f, cmd.height}, {cmd.width, cmd.height}}) {
    float px = at.origin.x + cs * lx * at.sx - sn * ly * at.sy, py = at.origin.y + sn * lx * at.sx + cs * ly * at.sy;
    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
  }
  SDL_Rect r{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1) - std::lround(x0)),
             int(std::lround(y1) - std::lround(y0))};
  // Each entry is stored already cut down by the one below it, so a nested clip can only shrink.
  // An empty result is still pushed, to keep pushes and pops paired.
  if (!clips_.empty() && !SDL_IntersectRect(&r, &clips_.back(), &r)) r = {0, 0, 0, 0};
  clips_.push_back(r);
  // An empty clip rectangle means "no clip" to SDL: clip to a point outside the target instead.
  SDL_Rect nothing{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, r.w > 0 && r.h > 0 ? &r : &nothing);
}

void PlainPainter::PopClip() {
  // A pop without a push is ignored. Otherwise the entry below is restored as it stands, since it
  // already includes its own parents.
  if (clips_.empty()) return;
  clips_.pop_back();
  SDL_Rect nothing{-2, -2, 1, 1};
  if (clips_.empty())
    SDL_RenderSetClipRect(renderer_, nullptr);
  else
    SDL_RenderSetClipRect(renderer_, clips_.back().w > 0 && clips_.back().h > 0 ? &clips_.back() : &nothing);
}

SDL_Texture* PlainPainter::Sprite(const std::string& name) {
  const Platform::SpriteImage* image = Platform::Sprites::Find(name);
  if (!image) return nullptr;
  // References into the cache entry, so the assignments below update it. A changed image version
  // replaces the texture; a failed creation leaves null behind and is tried again on the next
  // call.
  auto& [version, texture] = sprites_[name];
  if (texture && version == image->version) return texture;
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, image->rgba.data(), image->width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  version = image->version;
  return texture;
}

SDL_Texture* PlainPainter::Ring(float innerRatio) {
  // Rounding to 64ths bounds the cache at 65 rings for ratios from 0 to 1: 0.8 becomes step 51,
  // drawn as about 0.797.
  int step = int(std::lround(innerRatio * kRingSteps));
  SDL_Texture*& ring = rings_[step];
  if (!ring) ring = MakeRing(renderer_, kDiscSize, float(step) / kRingSteps);
  return ring;
}

SDL_Texture* PlainPainter::Gradient(SDL_Color top, SDL_Color bottom) {
  // The two four-byte colours sit side by side in the key, so each pair of colours has its own
  // texture.
  std::uint64_t key = 0;
  std::memcpy(&key, &top, 4);
  std::memcpy(reinterpret_cast<char*>(&key) + 4, &bottom, 4);
  SDL_Texture*& gradient = gradients_[key];
  if (!gradient) gradient = MakeGradient(renderer_, top, bottom, kGradientSteps);
  return gradient;
}

TTF_Font* PlainPainter::Font(const std::string& family, bool bold, int points) {
  // Size is part of the key because SDL_ttf opens a font at one size. A failed lookup leaves a
  // null entry, so the next call tries again.
  TTF_Font*& font = fonts_[{family, bold, points}];
  if (font) return font;
  auto files = Platform::LocateFont(family);
  if (!files) return nullptr;
  // Without a bold file the regular face stands in.
  font = TTF_OpenFont((bold && !files->bold.empty() ? files->bold : files->regular).c_str(), points);
  if (!font) std::fprintf(stderr, "plain painter: no font: %s\n", TTF_GetError());
  return font;
}

// Text is rendered in white and tinted when copied, so colour is not part of the key and one
// texture serves them all. Empty text gets an entry with font metrics but no texture; a missing
// font is not cached here.
const PlainPainter::TextEntry* PlainPainter::TextTexture(const std::string& family, bool bold, int points,
                                                         const std::string& text) {
  auto key = std::tuple{family, bold, points, text};
  if (auto found = texts_.find(key); found != texts_.end()) return &found->second;
  TTF_Font* font = Font(family, bold, points);
  if (!font) return nullptr;
  TextEntry entry;
  entry.ascent = TTF_FontAscent(font);
  entry.lineSkip = TTF_FontLineSkip(font);
  if (SDL_Surface* surface =
          text.empty() ? nullptr : TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})) {
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
  }
  return &texts_.emplace(key, entry).first->second;
}

}  // namespace Bench
