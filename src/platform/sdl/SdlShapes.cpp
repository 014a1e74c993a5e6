// Shapes whose box lands axis-aligned on the target become whole-pixel rectangles: fills, the
// corners of rounded rectangles and whole discs from cached anti-aliased textures (a software
// renderer fills and blits far faster than it rasterises triangles). The rest become triangle
// fans in their local box, transformed to target pixels, with a strip of transparent vertices
// half a pixel outside the edge and the solid part half a pixel inside: the edge pixels blend,
// so rotated and curved edges look smooth.
#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlRendererImpl.h"

namespace Platform {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFeather = 0.5f;    // pixels either side of an edge
constexpr float kTolerance = 0.2f;  // largest gap, in pixels, between a curve and its chords

// How many chords an arc of `angle` radians needs at `radiusPixels`.
int ArcSegments(float radiusPixels, float angle) {
  if (radiusPixels <= kTolerance) return 1;
  float step = 2.f * std::acos(1.f - kTolerance / radiusPixels);
  return std::clamp(static_cast<int>(std::ceil(angle / step)), 1, 256);
}

float PixelScale(const Affine2D& m) {
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

bool Finite(const Affine2D& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) && std::isfinite(m.tx) &&
         std::isfinite(m.ty);
}

void Ellipse(std::vector<Vec2>& out, Vec2 center, Vec2 radii, int segments) {
  out.clear();
  for (int i = 0; i < segments; ++i) {
    float t = 2.f * kPi * i / segments;
    out.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
  }
}

void RoundedRect(std::vector<Vec2>& out, float w, float h, float r, float pixelScale) {
  out.clear();
  r = std::min({r, w * 0.5f, h * 0.5f});
  if (r * pixelScale < 0.5f) {
    out.insert(out.end(), {{0, 0}, {w, 0}, {w, h}, {0, h}});
    return;
  }
  int n = ArcSegments(r * pixelScale, kPi * 0.5f);
  const Vec2 centers[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
  for (int corner = 0; corner < 4; ++corner) {
    float start = -kPi * 0.5f + corner * kPi * 0.5f;  // top-right corner starts pointing up
    for (int i = 0; i <= n; ++i) {
      float t = start + kPi * 0.5f * i / n;
      out.push_back({centers[corner].x + r * std::cos(t), centers[corner].y + r * std::sin(t)});
    }
  }
}

// Drops points that coincide in pixels (zero-length edges have no normal), keeping `local` in step.
void DropDuplicates(std::vector<Vec2>& pixels, std::vector<Vec2>& local) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (kept > 0 && Vec2::Distance(pixels[i], pixels[kept - 1]) < 1e-3f) continue;
    pixels[kept] = pixels[i];
    local[kept] = local[i];
    ++kept;
  }
  while (kept > 1 && Vec2::Distance(pixels[kept - 1], pixels[0]) < 1e-3f) --kept;
  pixels.resize(kept);
  local.resize(kept);
}

// Outward miter directions of a closed polygon, scaled so the offset edges sit one unit away.
// False when the polygon has no area.
bool OutwardNormals(const std::vector<Vec2>& p, std::vector<Vec2>& normals) {
  std::size_t n = p.size();
  float area = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 1e-6f) return false;
  float side = area > 0 ? 1.f : -1.f;
  normals.resize(n);
  auto edgeNormal = [&](std::size_t i) {
    Vec2 e = p[(i + 1) % n] - p[i];
    return Vec2{e.y * side, -e.x * side}.Normalized();
  };
  Vec2 previous = edgeNormal(n - 1);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 next = edgeNormal(i);
    float cosine = 1.f + Vec2::Dot(previous, next);
    normals[i] = (previous + next) / std::max(cosine, 0.25f);
    previous = next;
  }
  return true;
}

// Below this many pixels across, a rectangle would visibly lose its partly covered edge pixels to
// rounding; such thin shapes keep the feathered triangles.
constexpr float kMinAlignedPixels = 2.f;

}  // namespace

void SdlRenderer::Impl::AddRoundedFill(const SDL_Rect& r, int radius, SDL_Color color) {
  radius = std::min({radius, r.w / 2, r.h / 2});
  const Sdl::TexturePtr* disc = radius > 0 ? DiscTexture(2 * radius) : nullptr;
  if (!disc) {
    AddFill(r, color);
    return;
  }
  // Three bands that do not overlap (so translucent colours blend once), then the four corners.
  AddFill({r.x + radius, r.y, r.w - 2 * radius, r.h}, color);
  AddFill({r.x, r.y + radius, radius, r.h - 2 * radius}, color);
  AddFill({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, color);
  Sdl::TexturePtr keep = *disc;  // the cache may evict it before the frame is drawn
  int right = r.x + r.w - radius, bottom = r.y + r.h - radius;
  AddCopy(keep, {0, 0, radius, radius}, {r.x, r.y, radius, radius}, color);
  AddCopy(keep, {radius, 0, radius, radius}, {right, r.y, radius, radius}, color);
  AddCopy(keep, {0, radius, radius, radius}, {r.x, bottom, radius, radius}, color);
  AddCopy(keep, {radius, radius, radius, radius}, {right, bottom, radius, radius}, color);
}

bool AlignedPixelBox(const DrawCommand& cmd, const Affine2D& toPixels, SDL_Rect& box, float& radiusPixels) {
  if (toPixels.b != 0 || toPixels.c != 0 || !(toPixels.a > 0) || !(toPixels.d > 0)) return false;
  Vec2 lo = toPixels.Apply({0, 0}), hi = toPixels.Apply({cmd.width, cmd.height});
  if (hi.x - lo.x < kMinAlignedPixels || hi.y - lo.y < kMinAlignedPixels) return false;
  // Far outside the target (a shape flown off screen): leave it to the clipped triangles rather
  // than overflow the integer rectangle.
  const float limit = 1 << 24;
  if (std::fabs(lo.x) > limit || std::fabs(lo.y) > limit || std::fabs(hi.x) > limit || std::fabs(hi.y) > limit)
    return false;
  int x0 = int(std::lround(lo.x)), y0 = int(std::lround(lo.y));
  box = {x0, y0, int(std::lround(hi.x)) - x0, int(std::lround(hi.y)) - y0};
  radiusPixels = std::max(cmd.radius, 0.f) * std::min(toPixels.a, toPixels.d);
  return true;
}

bool SdlRenderer::Impl::AddAlignedShape(const DrawCommand& cmd, const Affine2D& toPixels, Color color) {
  SDL_Rect r;
  float radiusPixels = 0;
  if (!AlignedPixelBox(cmd, toPixels, r, radiusPixels)) return false;
  switch (cmd.shape) {
    case ShapeKind::Solid:
      AddFill(r, ToSdl(color));
      return true;
    case ShapeKind::RoundedRect:
      AddRoundedFill(r, int(std::lround(radiusPixels)), ToSdl(color));
      return true;
    case ShapeKind::Circle: {
      if (std::abs(r.w - r.h) > 1) return false;  // an ellipse
      int diameter = std::min(r.w, r.h);
      const Sdl::TexturePtr* disc = DiscTexture(diameter);
      if (!disc) return false;
      Sdl::TexturePtr keep = *disc;
      AddCopy(keep, {0, 0, diameter, diameter}, {r.x, r.y, diameter, diameter}, ToSdl(color));
      return true;
    }
    case ShapeKind::Gradient: {
      if (radiusPixels >= 0.5f) return false;
      Color bottom = cmd.color2;
      bottom.a *= cmd.alpha;
      SDL_Color top = ToSdl(color), low = ToSdl(bottom);
      const Sdl::TexturePtr* ramp = GradientTexture(r.h, top, low);
      if (!ramp) return false;
      Sdl::TexturePtr keep = *ramp;
      bool opaque = top.a == 255 && low.a == 255;
      AddCopy(keep, {0, 0, 1, r.h}, r, {255, 255, 255, 255}, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      return true;
    }
    default:
      return false;
  }
}

void SdlRenderer::Impl::AddShape(const DrawCommand& cmd, const Affine2D& toPixels) {
  if (!(cmd.width > 0) || !(cmd.height > 0) || !Finite(toPixels)) return;
  Color color = cmd.color;
  color.a *= cmd.alpha;
  bool gradient = cmd.shape == ShapeKind::Gradient;
  if (color.a <= 0 && !(gradient && cmd.color2.a * cmd.alpha > 0)) return;
  if (cmd.shape == ShapeKind::Sprite) {
    AddSprite(cmd, toPixels);
    return;
  }
  if (AddAlignedShape(cmd, toPixels, color) || AddTurnedShape(cmd, toPixels, color)) return;
  float scale = PixelScale(toPixels);
  switch (cmd.shape) {
    case ShapeKind::Sprite:
      return;
    case ShapeKind::Ring:
      AddRing(cmd, toPixels, color);
      return;
    case ShapeKind::Circle: {
      Vec2 radii{cmd.width * 0.5f, cmd.height * 0.5f};
      Ellipse(local_, radii, radii, std::max(12, ArcSegments(std::max(radii.x, radii.y) * scale, 2 * kPi)));
      break;
    }
    case ShapeKind::Solid:
      RoundedRect(local_, cmd.width, cmd.height, 0, scale);
      break;
    case ShapeKind::RoundedRect:
    case ShapeKind::Gradient:
      RoundedRect(local_, cmd.width, cmd.height, std::max(cmd.radius, 0.f), scale);
      break;
  }
  FillOutline(toPixels, cmd, color);
}

void SdlRenderer::Impl::FillOutline(const Affine2D& toPixels, const DrawCommand& cmd, Color color) {
  pixels_.resize(local_.size());
  for (std::size_t i = 0; i < local_.size(); ++i) pixels_[i] = toPixels.Apply(local_[i]);
  DropDuplicates(pixels_, local_);
  if (pixels_.size() < 3 || !OutwardNormals(pixels_, normals_)) return;

  bool gradient = cmd.shape == ShapeKind::Gradient;
  Color bottom = cmd.color2;
  bottom.a *= cmd.alpha;
  auto colorAt = [&](float localY) { return gradient ? Color::Lerp(color, bottom, localY / cmd.height) : color; };

  int n = static_cast<int>(pixels_.size());
  int base = BeginTriangles(nullptr, nullptr);
  AddVertex(toPixels.Apply({cmd.width * 0.5f, cmd.height * 0.5f}), ToSdl(colorAt(cmd.height * 0.5f)));
  for (int i = 0; i < n; ++i) AddVertex(pixels_[i] - normals_[i] * kFeather, ToSdl(colorAt(local_[i].y)));
  for (int i = 0; i < n; ++i) {
    SDL_Color c = ToSdl(colorAt(local_[i].y));
    c.a = 0;
    AddVertex(pixels_[i] + normals_[i] * kFeather, c);
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    int in0 = base + 1 + i, in1 = base + 1 + j, out0 = base + 1 + n + i, out1 = base + 1 + n + j;
    AddIndex(base, in0, in1);
    AddIndex(in0, out0, out1);
    AddIndex(in0, out1, in1);
  }
  EndTriangles();
}

void SdlRenderer::Impl::AddRing(const DrawCommand& cmd, const Affine2D& toPixels, Color color) {
  float t = cmd.thickness;
  if (!(t > 0)) return;
  Vec2 radii{cmd.width * 0.5f, cmd.height * 0.5f};
  Vec2 inner{radii.x - t, radii.y - t};
  float scale = PixelScale(toPixels);
  int segments = std::max(12, ArcSegments(std::max(radii.x, radii.y) * scale, 2 * kPi));
  if (inner.x <= 0 || inner.y <= 0) {
    // Thicker than the hole it leaves: a filled ellipse.
    Ellipse(local_, radii, radii, segments);
    FillOutline(toPixels, cmd, color);
    return;
  }
  Ellipse(local_, radii, radii, segments);
  Ellipse(innerLocal_, radii, inner, segments);
  pixels_.resize(segments);
  innerPixels_.resize(segments);
  for (int i = 0; i < segments; ++i) {
    pixels_[i] = toPixels.Apply(local_[i]);
    innerPixels_[i] = toPixels.Apply(innerLocal_[i]);
  }
  if (!OutwardNormals(pixels_, normals_) || !OutwardNormals(innerPixels_, innerNormals_)) return;

  // A ring thinner than a pixel keeps its coverage as transparency instead of vanishing.
  float widthPixels = t * std::min(std::sqrt(toPixels.a * toPixels.a + toPixels.b * toPixels.b),
                                   std::sqrt(toPixels.c * toPixels.c + toPixels.d * toPixels.d));
  float solidInset = std::min(kFeather, widthPixels * 0.5f);
  if (widthPixels < 1.f) color.a *= widthPixels;
  SDL_Color solid = ToSdl(color), clear = solid;
  clear.a = 0;

  int base = BeginTriangles(nullptr, nullptr);
  for (int i = 0; i < segments; ++i) {
    AddVertex(pixels_[i] + normals_[i] * kFeather, clear);
    AddVertex(pixels_[i] - normals_[i] * solidInset, solid);
    AddVertex(innerPixels_[i] + innerNormals_[i] * solidInset, solid);
    AddVertex(innerPixels_[i] - innerNormals_[i] * kFeather, clear);
  }
  for (int i = 0; i < segments; ++i) {
    int a = base + 4 * i, b = base + 4 * ((i + 1) % segments);
    for (int k = 0; k < 3; ++k) {
      AddIndex(a + k, b + k, b + k + 1);
      AddIndex(a + k, b + k + 1, a + k + 1);
    }
  }
  EndTriangles();
}

}  // namespace Platform
