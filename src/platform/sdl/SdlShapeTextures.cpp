// The textures the aligned shapes are blitted from, made once per size and kept in a bounded
// cache: white discs whose edge pixels hold their coverage as alpha (tinted by colour and alpha
// modulation when drawn) and one-pixel-wide vertical gradients stretched across their box.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/SdlRendererImpl.h"

namespace Platform {
namespace {

// Largest disc or gradient made; bigger shapes keep their triangles.
constexpr int kMaxTextureSide = 4096;

Uint32 Pixel(SDL_Color c) { return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b; }

}  // namespace

const Sdl::TexturePtr* SdlRenderer::Impl::DiscTexture(int diameter) {
  if (diameter <= 0 || diameter > kMaxTextureSide) return nullptr;
  shapeKey_ = "disc ";
  shapeKey_ += std::to_string(diameter);
  if (const Sdl::TexturePtr* found = shapeTextures.Find(shapeKey_)) return found;

  // Coverage of each pixel by the circle, from the distance of its centre to the edge: the same
  // one-pixel soft edge the tessellated shapes have.
  shapePixels_.resize(std::size_t(diameter) * diameter);
  float radius = diameter * 0.5f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      float dx = x + 0.5f - radius, dy = y + 0.5f - radius;
      float coverage = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      shapePixels_[std::size_t(y) * diameter + x] = Pixel({255, 255, 255, Uint8(std::lround(coverage * 255.f))});
    }
  return CacheShapePixels(diameter, diameter, SDL_ScaleModeNearest, "disc");
}

const Sdl::TexturePtr* SdlRenderer::Impl::GradientTexture(int height, SDL_Color top, SDL_Color bottom) {
  if (height <= 0 || height > kMaxTextureSide) return nullptr;
  shapeKey_ = "ramp ";
  shapeKey_ += std::to_string(height);
  shapeKey_.append(reinterpret_cast<const char*>(&top), sizeof top);
  shapeKey_.append(reinterpret_cast<const char*>(&bottom), sizeof bottom);
  if (const Sdl::TexturePtr* found = shapeTextures.Find(shapeKey_)) return found;

  // Each row holds the colour at its centre, blended in straight alpha as the vertices would be.
  shapePixels_.resize(std::size_t(height));
  auto channel = [](Uint8 a, Uint8 b, float t) { return Uint8(std::lround(a + (float(b) - float(a)) * t)); };
  for (int y = 0; y < height; ++y) {
    float t = (y + 0.5f) / float(height);
    shapePixels_[std::size_t(y)] = Pixel({channel(top.r, bottom.r, t), channel(top.g, bottom.g, t),
                                          channel(top.b, bottom.b, t), channel(top.a, bottom.a, t)});
  }
  return CacheShapePixels(1, height, SDL_ScaleModeNearest, "gradient");
}

const Sdl::TexturePtr* SdlRenderer::Impl::CacheShapePixels(int width, int height, SDL_ScaleMode scale,
                                                           const char* what) {
  Sdl::TexturePtr texture =
      Sdl::MakeTexture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, shapePixels_.data(), width * 4) != 0) {
    Log::Error(std::string("[Renderer] Could not make a ") + what + " texture: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), scale);
  return &shapeTextures.Insert(shapeKey_, std::move(texture), std::size_t(width) * height * 4);
}

}  // namespace Platform
