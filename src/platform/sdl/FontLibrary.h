#pragma once
// Opened fonts for the SDL backend. Each font file is read into memory once per process (shared
// by every library that uses it), and each face is opened once and switched between point sizes:
// opening a face costs far more than switching its size (the shaper and the face tables are
// set up again per open), and a switched size draws the same pixels as a freshly opened one.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSession.h"

namespace Platform {

class FontLibrary {
 public:
  static constexpr int kMaxPointSize = 512;

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A small id for the face of `family` ("" = default) in the wanted weight; -1 when there is no
  // usable font (logged once).
  int Face(const std::string& family, bool bold);
  // The face set to `pointSize` (clamped to 1..kMaxPointSize); null when it cannot be opened.
  // The pointer stays valid for the library's life, but the next Open of the same face may
  // change its size: use it before asking for another size.
  TTF_Font* Open(int face, int pointSize);

 private:
  struct FaceData {
    std::string path;
    std::shared_ptr<const std::string> bytes;
    Sdl::FontPtr font;  // opened on first use
    int pointSize = 0;
    bool failed = false;
  };
  int FaceForPath(const std::string& path);

  // Started by the first Face call, not on construction: a window (and its renderer's library) can
  // then open on one thread while another thread is already measuring text.
  std::optional<FontSession> session_;
  std::vector<std::unique_ptr<FaceData>> faces_;
  std::unordered_map<std::string, int> familyFaces_;
  std::string scratch_;
};

}  // namespace Platform
