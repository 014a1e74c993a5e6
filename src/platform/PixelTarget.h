#pragma once
// A renderer that draws into memory and can be read back: what the headless driver draws its
// screenshots into. The engine declares it; a backend supplies it (the SDL build's offscreen
// target), so the engine and the headless driver build and run without any backend.
#include <cstdint>
#include <optional>

#include "platform/DrawList.h"

namespace Platform {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class PixelTarget : public Renderer {
 public:
  // The pixel at (x, y) of the last frame, y down; nullopt outside the target.
  virtual std::optional<Rgba8> ReadPixel(int x, int y) const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace Platform
