/*
 * Measures text with fonts opened at whole point sizes and scales the result to the size asked
 * for. Both measuring methods look in their cache first, open the font only on a miss, and fall
 * back to an estimate that is not cached when the font cannot be used.
 */
#include "platform/sdl/TtfTextMetrics.h"

#include <cmath>
#include <cstring>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextPrerender.h"

namespace Platform {
namespace {
// Same rough figures as the built-in estimate, for when no font file exists.
float EstimateWidth(std::string_view text, float size) {
  // UTF-8 continuation bytes are skipped, so "né" counts as 2 and at size 20 measures 2 * 20 *
  // 0.55 = 22.
  int glyphs = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++glyphs;
  return glyphs * size * 0.55f;
}
int PointSizeFor(float size) {
  // Written negated so that NaN also ends here and never reaches lround.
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
  int face = fonts_->Face(font, bold);
  // Face and points take a fixed number of bytes ahead of the text, so no separator is needed.
  key_.resize(2 * sizeof(int));
  std::memcpy(key_.data(), &face, sizeof(int));
  std::memcpy(key_.data() + sizeof(int), &points, sizeof(int));
  key_.append(text);
  // Size 12.4 is measured at 12 points: a stored width of 60 gives 60 * 12.4 / 12 = 62.
  if (auto it = widths_.find(key_); it != widths_.end()) return it->second * size / points;
  TTF_Font* ttf = fonts_->Open(face, points);
  text_.assign(text);
  int w = 0, h = 0;
  if (!ttf || TTF_SizeUTF8(ttf, text_.c_str(), &w, &h) != 0) return EstimateWidth(text, size);
  if (widths_.size() >= kMaxWidths) widths_.clear();
  widths_.emplace(key_, w);
  return w * size / points;
}

float TtfTextMetrics::LineHeight(float size, const std::string& font) {
  if (!(size > 0)) return 0;
  int points = PointSizeFor(size);
  int face = fonts_->Face(font, false);
  // Points run from 1 to kMaxPointSize, so different faces never share a key.
  int key = face * (FontLibrary::kMaxPointSize + 1) + points;
  if (auto it = lineSkips_.find(key); it != lineSkips_.end()) return it->second * size / points;
  TTF_Font* ttf = fonts_->Open(face, points);
  if (!ttf) return size * 1.2f;
  int lineSkip = TTF_FontLineSkip(ttf);
  lineSkips_.emplace(key, lineSkip);
  return lineSkip * size / points;
}

void TtfTextMetrics::PrerenderText(const DrawList& list, Vec2 targetPixels) {
  Platform::PrerenderText(*fonts_, list, targetPixels);
}

}  // namespace Platform
