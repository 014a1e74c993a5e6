/*
 * Holds the sprites in one map by name, checking each pixel buffer against its size before storing
 * it and stamping it with a fresh version.
 */
#include "platform/Sprites.h"

#include <unordered_map>

#include "platform/Log.h"

namespace Platform::Sprites {
namespace {
// Larger than any texture a phone GPU accepts; rejects sizes that would overflow the byte count.
constexpr int kMaxSide = 8192;

std::unordered_map<std::string, SpriteImage>& Registry() {
  static std::unordered_map<std::string, SpriteImage> registry;
  return registry;
}
// Shared by all names and not reset by Remove or Clear, so a name registered again after removal
// still gets a new version.
std::uint64_t g_nextVersion = 0;
}  // namespace

bool Register(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    Log::Error("[Sprites] Rejected sprite \"" + name + "\": " + std::to_string(width) + "x" + std::to_string(height) +
               " with " + std::to_string(rgba.size()) + " bytes");
    return false;
  }
  // Replacing reuses the entry, so a pointer from an earlier Find sees the new pixels.
  SpriteImage& image = Registry()[name];
  image.width = width;
  image.height = height;
  image.rgba = std::move(rgba);
  image.version = ++g_nextVersion;
  return true;
}

// The pointer survives later registrations, since map growth does not move elements, but not
// Remove or Clear of its entry.
const SpriteImage* Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

void Remove(const std::string& name) { Registry().erase(name); }
void Clear() { Registry().clear(); }

}  // namespace Platform::Sprites
