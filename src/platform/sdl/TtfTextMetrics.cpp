#include "platform/sdl/TtfTextMetrics.h"

#include <cmath>

#include "platform/sdl/FontLibrary.h"

namespace Platform {
namespace {
// Same rough figures as the built-in estimate, for when no font file exists.
float EstimateWidth(std::string_view text, float size) {
  int glyphs = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++glyphs;
  return glyphs * size * 0.55f;
}
int PointSizeFor(float size) {
  if (!(size < FontLibrary::kMaxPointSize)) return FontLibrary::kMaxPointSize;
  long points = std::lround(size);
  return points < 1 ? 1 : (points > FontLibrary::kMaxPointSize ? FontLibrary::kMaxPointSize : static_cast<int>(points));
}
}  // namespace

TtfTextMetrics::TtfTextMetrics() : fonts_(std::make_unique<FontLibrary>()) {}
TtfTextMetrics::~TtfTextMetrics() = default;

bool TtfTextMetrics::HasFont() { return fonts_->Open(fonts_->Face("", false), 12) != nullptr; }

float TtfTextMetrics::MeasureWidth(std::string_view text, float size, const std::string& font, bool bold) {
  if (text.empty() || !(size > 0)) return 0;
  // Fonts open at whole point sizes; the width scales back to the size asked for.
  int points = PointSizeFor(size);
  TTF_Font* ttf = fonts_->Open(fonts_->Face(font, bold), points);
  text_.assign(text);
  int w = 0, h = 0;
  if (!ttf || TTF_SizeUTF8(ttf, text_.c_str(), &w, &h) != 0) return EstimateWidth(text, size);
  return w * size / points;
}

float TtfTextMetrics::LineHeight(float size, const std::string& font) {
  if (!(size > 0)) return 0;
  int points = PointSizeFor(size);
  TTF_Font* ttf = fonts_->Open(fonts_->Face(font, false), points);
  if (!ttf) return size * 1.2f;
  return TTF_FontLineSkip(ttf) * size / points;
}

}  // namespace Platform
