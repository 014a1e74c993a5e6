#pragma once
// Text measuring with the real fonts, so layout in windowed and headless runs matches what the
// renderer draws. Needs no window. Install it with SetTextMetrics(&metrics) while it lives.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/TextMetrics.h"

namespace Platform {

class FontLibrary;

class TtfTextMetrics final : public TextMetrics {
 public:
  TtfTextMetrics();
  ~TtfTextMetrics() override;
  // False when no font could be opened; measuring then falls back to the estimate.
  bool HasFont() override;
  float MeasureWidth(std::string_view text, float size, const std::string& font, bool bold) override;
  float LineHeight(float size, const std::string& font) override;
  // Rasterises the list's text ahead of the first frame (see TextPrerender.h) with these fonts,
  // whose faces layout has already opened.
  void PrerenderText(const DrawList& list, Vec2 targetPixels) override;

 private:
  std::unique_ptr<FontLibrary> fonts_;
  std::string text_;  // reused: the font library wants a terminated string
  // Layout measures the same words at the same sizes many times over (fitting text to its box
  // tries several sizes in turn), and every change of size makes the font load its glyphs again.
  // Widths (by face, point size and text) and line heights (by face and size) are kept.
  std::string key_;
  std::unordered_map<std::string, int> widths_;
  std::unordered_map<int, int> lineSkips_;
  static constexpr std::size_t kMaxWidths = 8192;
};

}  // namespace Platform
