/*
 * Decodes an image file, converts it to RGBA bytes and passes the pixels to Register under the
 * given name. A failed read or conversion is logged and gives false before Register is reached.
 */
#include "platform/sdl/SpritePng.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "platform/Log.h"
#include "platform/Sprites.h"
#include "platform/sdl/SdlHandles.h"

namespace Platform::Sprites {

bool LoadPng(const std::string& name, const std::string& path) {
  Sdl::SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    Log::Error("[Sprites] Could not read \"" + path + "\": " + IMG_GetError());
    return false;
  }
  Sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    Log::Error("[Sprites] Could not convert \"" + path + "\": " + SDL_GetError());
    return false;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
  // Surface rows start `pitch` bytes apart, which may be more than w * 4, so each row is copied on
  // its own into the unpadded buffer: at width 3, row 2 lands at byte 24.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  return Register(name, rgba->w, rgba->h, std::move(pixels));
}

}  // namespace Platform::Sprites
