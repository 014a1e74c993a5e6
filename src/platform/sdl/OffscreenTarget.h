#pragma once
// A frame buffer in memory with the same renderer as the window, for headless runs, screenshots
// and pixel tests: no window, no display and no GPU needed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/DrawList.h"

namespace Platform {

class SdlRenderer;

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class OffscreenTarget final : public Renderer {
 public:
  // Null (and a log line) when the surface cannot be made.
  static std::unique_ptr<OffscreenTarget> Create(int width = 540, int height = 960);
  ~OffscreenTarget() override;

  void Render(const DrawList& list) override;
  bool SavePng(const std::string& path) override;
  // The pixel at (x, y) of the last frame, y down; nullopt outside the target.
  std::optional<Rgba8> ReadPixel(int x, int y) const;
  int Width() const;
  int Height() const;
  SdlRenderer& Backend();

  struct Parts;

 private:
  explicit OffscreenTarget(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace Platform
