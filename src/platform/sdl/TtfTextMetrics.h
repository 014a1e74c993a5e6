#pragma once
// Text measuring with the real fonts, so layout in windowed and headless runs matches what the
// renderer draws. Needs no window. Install it with SetTextMetrics(&metrics) while it lives.
#include <memory>

#include "platform/TextMetrics.h"

namespace Platform {

class FontLibrary;

class TtfTextMetrics final : public TextMetrics {
 public:
  TtfTextMetrics();
  ~TtfTextMetrics() override;
  // False when no font could be opened; measuring then falls back to the estimate.
  bool HasFont();
  float MeasureWidth(std::string_view text, float size, const std::string& font, bool bold) override;
  float LineHeight(float size, const std::string& font) override;

 private:
  std::unique_ptr<FontLibrary> fonts_;
  std::string text_;  // reused: the font library wants a terminated string
};

}  // namespace Platform
