// A soft shadow is a stack of translucent rounded rectangles of one colour, each blended over
// the whole of its area: three passes over pixels a single one covers. Blending the same colour
// again only raises the coverage (alpha 1 - (1 - a1)(1 - a2)...), so the stack is composited once
// into a texture of that colour and blitted in one pass; identical stacks (every card of a list)
// share it.
#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/SdlRendererImpl.h"

namespace Platform {
namespace {

constexpr std::size_t kMaxLayers = 8;
constexpr int kMaxSide = 2048;
constexpr float kMaxFadedCoverage = 0.3f;

// Coverage of the pixel whose centre is (x, y), relative to the box's top-left corner, by the box
// with its corners rounded as the nine-slice draws them.
float Coverage(float x, float y, const SDL_Rect& box, int radius) {
  if (x < 0 || y < 0 || x > float(box.w) || y > float(box.h)) return 0;
  float r = float(radius);
  float dx = x - std::clamp(x, r, float(box.w) - r), dy = y - std::clamp(y, r, float(box.h) - r);
  if (dx == 0 && dy == 0) return 1;
  return std::clamp(r + 0.5f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
}

}  // namespace

std::size_t SdlRenderer::Impl::AddShapeLayers(const DrawList& list, std::size_t first, const Affine2D& canvasToPixels) {
  layers_.clear();
  SDL_Color color{};
  float fade = 1;  // the fade-group alpha every layer shares
  SDL_Rect all{};
  std::size_t largest = 0;
  for (std::size_t i = first; i < list.commands.size() && layers_.size() < kMaxLayers; ++i) {
    const DrawCommand& cmd = list.commands[i];
    if (cmd.kind != DrawCommand::Kind::Shape || (cmd.shape != ShapeKind::RoundedRect && cmd.shape != ShapeKind::Solid))
      break;
    SDL_Color pixel = ToSdl(cmd.color);  // the layer's own alpha: the faded one is `fade` times it
    SDL_Rect box;
    float radius = 0;
    if (pixel.a == 0 || pixel.a == 255 || !(cmd.alpha > 0) ||
        !AlignedPixelBox(cmd, canvasToPixels * cmd.transform, box, radius))
      break;
    if (layers_.empty()) {
      color = pixel;
      fade = cmd.alpha;
      all = box;
    } else if (pixel.r != color.r || pixel.g != color.g || pixel.b != color.b || cmd.alpha != fade) {
      break;
    }
    SDL_UnionRect(&all, &box, &all);
    largest = std::max(largest, std::size_t(box.w) * std::size_t(box.h));
    int corner = std::min({int(std::lround(radius)), box.w / 2, box.h / 2});
    layers_.push_back({box, cmd.shape == ShapeKind::Solid ? 0 : corner, pixel.a});
  }
  // Layers spread apart would make a texture mostly empty.
  if (layers_.size() < 2 || all.w > kMaxSide || all.h > kMaxSide ||
      std::size_t(all.w) * std::size_t(all.h) > 2 * largest)
    return 0;
  // A fading stack is the unfaded composite with its alpha scaled. That differs from fading each
  // layer by at most a quarter of the summed products of the layers' alphas: invisible for faint
  // stacks such as shadows, which alone are drawn so while they fade.
  if (fade < 1) {
    float through = 1;
    for (const Layer& l : layers_) through *= 1.f - l.alpha / 255.f;
    if (1.f - through > kMaxFadedCoverage) return 0;
  }

  shapeKey_ = "layers ";
  auto add = [&](int v) { shapeKey_.append(reinterpret_cast<const char*>(&v), sizeof v); };
  add(all.w), add(all.h), add(color.r << 16 | color.g << 8 | color.b);
  for (const Layer& l : layers_)
    add(l.box.x - all.x), add(l.box.y - all.y), add(l.box.w), add(l.box.h), add(l.radius), add(l.alpha);
  layerStacksSeen_[shapeKey_] = true;
  const Sdl::TexturePtr* texture = shapeTextures.Find(shapeKey_);
  if (!texture) {
    if (!layerStacksSeenBefore_.count(shapeKey_)) return 0;
    shapePixels_.resize(std::size_t(all.w) * std::size_t(all.h));
    for (int y = 0; y < all.h; ++y)
      for (int x = 0; x < all.w; ++x) {
        float through = 1;  // how much of what lies below still shows
        for (const Layer& l : layers_)
          through *=
              1.f - l.alpha / 255.f * Coverage(x + all.x - l.box.x + 0.5f, y + all.y - l.box.y + 0.5f, l.box, l.radius);
        auto alpha = Uint32(std::lround((1.f - through) * 255.f));
        shapePixels_[std::size_t(y) * all.w + x] = alpha << 24 | Uint32(color.r) << 16 | Uint32(color.g) << 8 | color.b;
      }
    Sdl::TexturePtr made =
        Sdl::MakeTexture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, all.w, all.h));
    if (!made || SDL_UpdateTexture(made.get(), nullptr, shapePixels_.data(), all.w * 4) != 0) {
      Log::Error(std::string("[Renderer] Could not make a shadow texture: ") + SDL_GetError());
      return 0;
    }
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    texture = &shapeTextures.Insert(shapeKey_, std::move(made), std::size_t(all.w) * all.h * 4);
  }
  Sdl::TexturePtr keep = *texture;
  AddCopy(keep, {0, 0, all.w, all.h}, all, ToSdl({1, 1, 1, fade}));
  return layers_.size();
}

}  // namespace Platform
