#pragma once
// Named images the renderer can draw (Sprite shapes and textured meshes). Code registers plain
// RGBA pixels, so icons can be generated procedurally without touching SDL; each renderer uploads
// a sprite to a texture the first time it draws it, and again after it is re-registered. Image
// files are read by the backend that decodes them (platform/sdl/SpritePng.h).
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct SpriteImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom, straight alpha
  std::uint64_t version = 0;       // changes on every registration, so renderers re-upload
};

namespace Sprites {
// Adds or replaces a sprite; false (and a log line) when the buffer does not match the size.
bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
const SpriteImage* Find(const std::string& name);
void Remove(const std::string& name);
void Clear();
}  // namespace Sprites

}  // namespace Platform
