#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/sdl/FontLocator.h"

namespace Platform {

FontLibrary::FontLibrary(std::size_t maxOpenFonts) : open_(maxOpenFonts, static_cast<std::size_t>(-1)) {}
FontLibrary::~FontLibrary() { open_.Clear(); }

int FontLibrary::Face(const std::string& family, bool bold) {
  scratch_.assign(bold ? "b:" : "r:");
  scratch_ += family;
  if (auto it = familyFaces_.find(scratch_); it != familyFaces_.end()) return it->second;
  int face = -1;
  if (!session_.Ok()) {
    // FontSession already logged why.
  } else if (auto files = LocateFont(family)) {
    face = FaceForPath(bold && !files->bold.empty() ? files->bold : files->regular);
  } else {
    static bool said = false;
    if (!said) Log::Error("[Fonts] No font found (install fonts-lato or set QUILL_FONT); text is measured by estimate and not drawn");
    said = true;
  }
  familyFaces_.emplace(scratch_, face);
  return face;
}

int FontLibrary::FaceForPath(const std::string& path) {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->path == path) return faces_[i]->failed ? -1 : static_cast<int>(i);
  auto data = std::make_unique<FaceData>();
  data->path = path;
  std::ifstream in(path, std::ios::binary);
  data->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (data->bytes.empty()) {
    Log::Error("[Fonts] Could not read font \"" + path + "\"");
    data->failed = true;
  }
  faces_.push_back(std::move(data));
  return faces_.back()->failed ? -1 : static_cast<int>(faces_.size() - 1);
}

TTF_Font* FontLibrary::Open(int face, int pointSize) {
  if (face < 0 || face >= static_cast<int>(faces_.size()) || faces_[face]->failed) return nullptr;
  pointSize = std::clamp(pointSize, 1, kMaxPointSize);
  scratch_.assign(std::to_string(face));
  scratch_ += ':';
  scratch_ += std::to_string(pointSize);
  if (auto* found = open_.Find(scratch_)) return found->get();
  FaceData& data = *faces_[face];
  SDL_RWops* memory = SDL_RWFromConstMem(data.bytes.data(), static_cast<int>(data.bytes.size()));
  Sdl::FontPtr font(memory ? TTF_OpenFontRW(memory, 1, pointSize) : nullptr);
  if (!font) {
    Log::Error("[Fonts] Could not open font \"" + data.path + "\": " + TTF_GetError());
    data.failed = true;
    return nullptr;
  }
  return open_.Insert(scratch_, std::move(font), 1).get();
}

}  // namespace Platform
