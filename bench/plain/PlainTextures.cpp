/*
 * Computes the painter's stock textures pixel by pixel: white masks whose alpha holds a disc,
 * corner or ring, and a one-pixel-wide vertical colour ramp. Each mask maker passes Mask a
 * coverage function. The caller owns the result, which is null when SDL cannot create it.
 */
#include "plain/PlainTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace Bench {

namespace {

// A white texture whose alpha is `coverage` of each pixel centre.
SDL_Texture* Mask(SDL_Renderer* renderer, int width, int height, const std::function<float(float, float)>& coverage) {
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Coverage functions return an unbounded distance; the clamp leaves a ramp only at the edge.
      float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
      pixels[std::size_t(y) * width + x] = std::uint32_t(std::lround(a * 255)) << 24 | 0xFFFFFFu;
    }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

SDL_Texture* MakeDisc(SDL_Renderer* renderer, int size) {
  float r = size * 0.5f;
  // The added half centres a one-pixel ramp on the edge: 0.5 on the circle, 1 half a pixel inside,
  // 0 half a pixel outside.
  return Mask(renderer, size, size, [r](float x, float y) { return r - std::hypot(x - r, y - r) + 0.5f; });
}

SDL_Texture* MakeCorner(SDL_Renderer* renderer, int size) {
  // The radius is the full size, which puts the circle's centre at the texture's bottom-right
  // corner.
  float r = float(size);
  return Mask(renderer, size, size, [r](float x, float y) { return r - std::hypot(x - r, y - r) + 0.5f; });
}

SDL_Texture* MakeRing(SDL_Renderer* renderer, int size, float innerRatio) {
  float r = size * 0.5f, inner = r * innerRatio;
  return Mask(renderer, size, size, [r, inner](float x, float y) {
    float d = std::hypot(x - r, y - r);
    // The smaller of the outer edge's coverage and the hole's, so both edges are smoothed.
    return std::min(r - d + 0.5f, d - inner + 0.5f);
  });
}

SDL_Texture* MakeGradient(SDL_Renderer* renderer, SDL_Color top, SDL_Color bottom, int steps) {
  std::vector<std::uint32_t> pixels(steps);
  auto mix = [](Uint8 a, Uint8 b, float t) { return std::uint32_t(std::lround(a + (b - a) * t)); };
  for (int i = 0; i < steps; ++i) {
    // Dividing by steps - 1 makes the last row exactly `bottom`; a single row takes `top` and
    // avoids dividing by zero.
    float t = steps > 1 ? float(i) / float(steps - 1) : 0;
    pixels[i] = mix(top.a, bottom.a, t) << 24 | mix(top.r, bottom.r, t) << 16 | mix(top.g, bottom.g, t) << 8 |
                mix(top.b, bottom.b, t);
  }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, steps);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace Bench
