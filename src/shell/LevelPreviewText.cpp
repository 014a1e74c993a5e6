/*
 * Draws each character of the label in its own text box, centred on a circle. Draw splits the text
 * with Glyphs and asks GlyphCentre for each position, so the spacing follows from the number of
 * characters.
 */
#include "shell/LevelPreviewText.h"

#include <cmath>

#include "platform/DrawContext.h"

namespace Tessary {

Platform::Vec2 LevelPreviewText::GlyphCentre(int k, int n, float radius) {
  if (n <= 0) return {};
  constexpr float kPi = 3.14159265358979f;
  // With n = 4 and radius 60, k = 1 turns 90 degrees and lands at (-60, 0), left of the top
  // glyph's (0, 60).
  float angle = float(k) * 2.0f * kPi / float(n);
  return {-std::sin(angle) * radius, std::cos(angle) * radius};
}

std::vector<std::string> LevelPreviewText::Glyphs(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
    // counts as one, which keeps the loop advancing.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > text.size()) len = text.size() - i;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

void LevelPreviewText::Draw(Platform::DrawContext& ctx) {
  auto glyphs = Glyphs(text());
  int n = int(glyphs.size());
  float size = ResolvedFontSize();
  for (int k = 0; k < n; ++k) {
    Platform::Vec2 c = GlyphCentre(k, n, radius);
    Platform::Rect box{c.x - size * 0.5f, c.y - size * 0.5f, size, size};
    auto& cmd = ctx.AddBox(Platform::DrawCommand::Kind::Text, box, color_);
    cmd.lines.assign(1, {Platform::TextRun{glyphs[size_t(k)], size}});
    cmd.font = font;
    cmd.bold = bold;
    cmd.align = Platform::TextAlign::Center;
    cmd.valign = Platform::TextVAlign::Middle;
  }
}

}  // namespace Tessary
