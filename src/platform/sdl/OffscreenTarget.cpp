/*
 * Draws frames into a surface in main memory by running SdlRenderer on SDL's software renderer.
 * Create builds the chain of surface, SDL renderer and SdlRenderer, and gives up with null if
 * either SDL object cannot be made. Render then writes into that surface, and SavePng and
 * ReadPixel read the same memory directly, so they see the latest frame without a copy.
 */
#include "platform/sdl/OffscreenTarget.h"

#include <SDL_image.h>

#include "platform/Log.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"

namespace Platform {

// Declared in destruction order's reverse: the renderer's textures go first, the surface last.
struct OffscreenTarget::Parts {
  Sdl::SurfacePtr surface;
  Sdl::RendererPtr sdl;
  std::unique_ptr<SdlRenderer> renderer;
};

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
  // At the upper limit, 16384 x 16384 pixels of 4 bytes already take 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("[Renderer] Offscreen target of " + std::to_string(width) + "x" + std::to_string(height) + " refused");
    return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (parts->surface) parts->sdl.reset(SDL_CreateSoftwareRenderer(parts->surface.get()));
  // One test covers both steps: without a surface the renderer was never tried and is null too.
  if (!parts->sdl) {
    Log::Error(std::string("[Renderer] Could not make an offscreen target: ") + SDL_GetError());
    return nullptr;
  }
  parts->renderer = std::make_unique<SdlRenderer>(parts->sdl.get());
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(std::move(parts)));
}

OffscreenTarget::OffscreenTarget(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
OffscreenTarget::~OffscreenTarget() = default;

void OffscreenTarget::Render(const DrawList& list) { parts_->renderer->Render(list); }

bool OffscreenTarget::SavePng(const std::string& path) {
  if (IMG_SavePNG(parts_->surface.get(), path.c_str()) != 0) {
    Log::Error("[Renderer] Could not save \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

std::optional<Rgba8> OffscreenTarget::ReadPixel(int x, int y) const {
  SDL_Surface* s = parts_->surface.get();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return std::nullopt;
  // Rows are pitch bytes apart and pixels 4 bytes: with a pitch of 2160, pixel (3, 2) starts at
  // byte 2 * 2160 + 12 = 4332.
  Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
  Rgba8 c;
  SDL_GetRGBA(pixel, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

int OffscreenTarget::Width() const { return parts_->surface->w; }
int OffscreenTarget::Height() const { return parts_->surface->h; }
SdlRenderer& OffscreenTarget::Backend() { return *parts_->renderer; }

}  // namespace Platform
