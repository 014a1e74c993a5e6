#include "platform/sdl/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/sdl/SdlHandles.h"

namespace Platform::Sprites {
namespace {
// Larger than any texture a phone GPU accepts; rejects sizes that would overflow the byte count.
constexpr int kMaxSide = 8192;

std::unordered_map<std::string, SpriteImage>& Registry() {
  static std::unordered_map<std::string, SpriteImage> registry;
  return registry;
}
std::uint64_t g_nextVersion = 0;
}  // namespace

bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    Log::Error("[Sprites] Rejected sprite \"" + name + "\": " + std::to_string(width) + "x" +
               std::to_string(height) + " with " + std::to_string(rgba.size()) + " bytes");
    return false;
  }
  SpriteImage& image = Registry()[name];
  image.width = width;
  image.height = height;
  image.rgba = std::move(rgba);
  image.version = ++g_nextVersion;
  return true;
}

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
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  return Register(name, rgba->w, rgba->h, std::move(pixels));
}

const SpriteImage* Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

void Remove(const std::string& name) { Registry().erase(name); }
void Clear() { Registry().clear(); }

}  // namespace Platform::Sprites
