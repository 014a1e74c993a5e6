#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <mutex>

#include "platform/Log.h"
#include "platform/os/Files.h"
#include "platform/sdl/FontLocator.h"

namespace Platform {
namespace {

// The text metrics and the renderer each keep a library; they share the file bytes instead of
// reading the same megabytes twice. Held weakly, so the bytes go with the last library using them.
std::shared_ptr<const std::string> ReadFontFile(const std::string& path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::weak_ptr<const std::string>> files;
  std::lock_guard lock(mutex);
  if (auto shared = files[path].lock()) return shared;
  auto text = Os::ReadFile(path);
  // SDL measures its memory streams in int.
  if (!text || text->empty() || text->size() >= (std::size_t(1) << 31)) return nullptr;
  auto bytes = std::make_shared<const std::string>(std::move(*text));
  files[path] = bytes;
  return bytes;
}

}  // namespace

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

int FontLibrary::Face(const std::string& family, bool bold) {
  scratch_.assign(bold ? "b:" : "r:");
  scratch_ += family;
  if (auto it = familyFaces_.find(scratch_); it != familyFaces_.end()) return it->second;
  int face = -1;
  if (!session_) session_.emplace();
  if (!session_->Ok()) {
    // FontSession already logged why.
  } else if (auto files = LocateFont(family)) {
    face = FaceForPath(bold && !files->bold.empty() ? files->bold : files->regular);
  } else {
    static bool said = false;
    if (!said)
      Log::Error(
          "[Fonts] No font found (install fonts-lato or set QUILL_FONT); text is measured by estimate and not drawn");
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
  data->bytes = ReadFontFile(path);
  if (!data->bytes) {
    Log::Error("[Fonts] Could not read font \"" + path + "\"");
    data->failed = true;
  }
  faces_.push_back(std::move(data));
  return faces_.back()->failed ? -1 : static_cast<int>(faces_.size() - 1);
}

TTF_Font* FontLibrary::Open(int face, int pointSize) {
  if (face < 0 || face >= static_cast<int>(faces_.size()) || faces_[face]->failed) return nullptr;
  pointSize = std::clamp(pointSize, 1, kMaxPointSize);
  FaceData& data = *faces_[face];
  if (data.font && data.pointSize == pointSize) return data.font.get();
  if (!data.font) {
    SDL_RWops* memory = SDL_RWFromConstMem(data.bytes->data(), static_cast<int>(data.bytes->size()));
    data.font.reset(memory ? TTF_OpenFontRW(memory, 1, pointSize) : nullptr);
    if (!data.font) {
      Log::Error("[Fonts] Could not open font \"" + data.path + "\": " + TTF_GetError());
      data.failed = true;
      return nullptr;
    }
    // Light hinting fits glyphs to the pixel grid vertically only: shapes and spacing stay as
    // designed, and loading a glyph costs a fraction of the full bytecode hinting.
    TTF_SetFontHinting(data.font.get(), TTF_HINTING_LIGHT);
  } else if (TTF_SetFontSize(data.font.get(), pointSize) != 0) {
    Log::Error("[Fonts] Could not size font \"" + data.path + "\" at " + std::to_string(pointSize) + ": " +
               TTF_GetError());
    data.pointSize = 0;  // unknown now: the next request sets it again
    return nullptr;
  }
  data.pointSize = pointSize;
  return data.font.get();
}

}  // namespace Platform
