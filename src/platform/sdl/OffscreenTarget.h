#pragma once
// A frame buffer in memory with the same renderer as the window, for headless runs, screenshots
// and pixel tests: no window, no display and no GPU needed.
#include <memory>
#include <optional>
#include <string>

#include "platform/PixelTarget.h"

namespace Platform {

class SdlRenderer;

class OffscreenTarget final : public PixelTarget {
 public:
  // Null (and a log line) when the surface cannot be made.
  static std::unique_ptr<OffscreenTarget> Create(int width = 540, int height = 960);
  ~OffscreenTarget() override;

  void Render(const DrawList& list) override;
  bool SavePng(const std::string& path) override;
  // The pixel at (x, y) of the last frame, y down; nullopt outside the target.
  std::optional<Rgba8> ReadPixel(int x, int y) const override;
  int Width() const override;
  int Height() const override;
  SdlRenderer& Backend();

  struct Parts;

 private:
  explicit OffscreenTarget(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace Platform
