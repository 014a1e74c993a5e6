// Turned shapes and sprites as one turned copy of a texture: a software target turns a copy with
// a filtered rotation of the pixels, far cheaper than rasterising the feathered triangles of the
// same shape. The shape's texture is white, made at the pixel size it lands at, with its coverage
// as alpha and a transparent pixel all round, so the filtered edge stays as soft as the feather.
#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/SdlRendererImpl.h"

namespace Platform {
namespace {

// Largest turned shape texture, per side; bigger shapes keep their triangles.
constexpr int kMaxTurnedSide = 1024;
// Thinner turned shapes keep the triangles, which keep their partial coverage.
constexpr float kMinTurnedPixels = 2.f;
// Transparent pixels round the shape in its texture.
constexpr int kMargin = 1;

// Coverage of the pixel centred at (x, y) by a rounded rectangle from (0, 0) to (w, h), from the
// signed distance of the centre to its edge.
float RoundedCoverage(float x, float y, float w, float h, float r) {
  float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - r), qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
  float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  float distance = outside + std::min(std::max(qx, qy), 0.f) - r;
  return std::clamp(0.5f - distance, 0.f, 1.f);
}

}  // namespace

bool TurnedPixelBox(Vec2 size, const Affine2D& m, SDL_FRect& box, double& degrees) {
  float scale = std::sqrt(m.a * m.a + m.b * m.b);
  // A turn and an even scale: the second axis is the first turned a quarter clockwise.
  if (!(scale > 0) || std::fabs(m.d - m.a) > scale * 1e-3f || std::fabs(m.c + m.b) > scale * 1e-3f) return false;
  Vec2 centre = m.Apply({size.x * 0.5f, size.y * 0.5f});
  float w = size.x * scale, h = size.y * scale;
  const float limit = 1 << 24;
  if (!(w > 0) || !(h > 0) || !(std::fabs(centre.x) + w < limit) || !(std::fabs(centre.y) + h < limit)) return false;
  box = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  degrees = std::atan2(double(m.b), double(m.a)) * (180.0 / 3.14159265358979323846);
  return true;
}

const Sdl::TexturePtr* SdlRenderer::Impl::RoundedTexture(int width, int height, int radius) {
  if (width <= 0 || height <= 0 || width > kMaxTurnedSide || height > kMaxTurnedSide) return nullptr;
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  shapeKey_ = "rounded " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(radius);
  turnedSeen_[shapeKey_] = true;
  if (const Sdl::TexturePtr* found = shapeTextures.Find(shapeKey_)) return found;
  if (!turnedSeenBefore_.count(shapeKey_)) return nullptr;
  int tw = width + 2 * kMargin, th = height + 2 * kMargin;
  shapePixels_.resize(std::size_t(tw) * th);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      float coverage =
          RoundedCoverage(x - kMargin + 0.5f, y - kMargin + 0.5f, float(width), float(height), float(radius));
      shapePixels_[std::size_t(y) * tw + x] = Uint32(std::lround(coverage * 255.f)) << 24 | 0xffffffu;
    }
  return CacheShapePixels(tw, th, SDL_ScaleModeLinear, "turned shape");
}

bool SdlRenderer::Impl::AddTurnedShape(const DrawCommand& cmd, const Affine2D& toPixels, Color color) {
  SDL_FRect box;
  double degrees = 0;
  // Shapes left unturned here are the thin ones, whose partly covered pixels need the feather.
  if (toPixels.b == 0 || !TurnedPixelBox({cmd.width, cmd.height}, toPixels, box, degrees)) return false;
  if (box.w < kMinTurnedPixels || box.h < kMinTurnedPixels) return false;
  int w = int(std::lround(box.w)), h = int(std::lround(box.h));
  float radius = 0;
  switch (cmd.shape) {
    case ShapeKind::Solid:
      break;
    case ShapeKind::RoundedRect:
      radius = std::max(cmd.radius, 0.f) * (box.w / cmd.width);
      break;
    case ShapeKind::Circle:
      if (std::abs(w - h) > 1) return false;  // an ellipse
      radius = std::min(box.w, box.h) * 0.5f;
      break;
    default:
      return false;
  }
  const Sdl::TexturePtr* texture = RoundedTexture(w, h, int(std::lround(radius)));
  if (!texture) return false;
  Sdl::TexturePtr keep = *texture;  // the cache may evict it before the frame is drawn
  float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
  SDL_FRect target{cx - w * 0.5f - kMargin, cy - h * 0.5f - kMargin, float(w + 2 * kMargin), float(h + 2 * kMargin)};
  AddTurnedCopy(keep, target, degrees, ToSdl(color));
  return true;
}

}  // namespace Platform
