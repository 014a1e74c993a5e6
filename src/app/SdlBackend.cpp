// The SDL backend's share of the game: fonts through SDL_ttf, pictures through the offscreen
// target.
#include "app/Backend.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/TtfTextMetrics.h"

namespace Quill::Backend {
namespace {

// The font library stays started for as long as the game measures text: windows and offscreen
// targets come and go, and each stop would drop every opened face.
class SessionTextMetrics final : public Platform::TextMetrics {
 public:
  float MeasureWidth(std::string_view text, float size, const std::string& font, bool bold) override {
    return metrics_.MeasureWidth(text, size, font, bold);
  }
  float LineHeight(float size, const std::string& font) override { return metrics_.LineHeight(size, font); }
  bool HasFont() override { return metrics_.HasFont(); }
  void PrerenderText(const Platform::DrawList& list, Platform::Vec2 targetPixels) override {
    metrics_.PrerenderText(list, targetPixels);
  }

 private:
  Platform::FontSession session_;
  Platform::TtfTextMetrics metrics_;
};

}  // namespace

std::unique_ptr<Platform::TextMetrics> OpenFonts() { return std::make_unique<SessionTextMetrics>(); }

Platform::HeadlessDriver::TargetFactory ScreenshotTargets() { return &Platform::OffscreenTarget::Create; }

}  // namespace Quill::Backend
