#pragma once
// Opened fonts for the SDL backend: each font file is read once, and fonts are opened from that
// memory at integer point sizes on demand, keeping only the most recently used sizes open.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"

namespace Platform {

class FontLibrary {
 public:
  static constexpr int kMaxPointSize = 512;

  explicit FontLibrary(std::size_t maxOpenFonts = 32);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A small id for the face of `family` ("" = default) in the wanted weight; -1 when there is no
  // usable font (logged once).
  int Face(const std::string& family, bool bold);
  // The face opened at `pointSize` (clamped to 1..kMaxPointSize); null when it cannot be opened.
  TTF_Font* Open(int face, int pointSize);

 private:
  struct FaceData {
    std::string path;
    std::vector<char> bytes;
    bool failed = false;
  };
  int FaceForPath(const std::string& path);

  FontSession session_;
  std::vector<std::unique_ptr<FaceData>> faces_;
  std::unordered_map<std::string, int> familyFaces_;
  LruCache<Sdl::FontPtr> open_;  // declared after faces_: fonts close before their memory goes
  std::string scratch_;
};

}  // namespace Platform
