#pragma once
// A level's letters drawn round a circle, the first on top and the others counter-clockwise,
// like the letters on the wheel.
#include "platform/Text.h"

namespace Tessary {

class LevelPreviewText : public Platform::Text {
 public:
  float radius = 60;

  // Centre of glyph k of n relative to the label's origin: the upward unit vector turned
  // counter-clockwise by k * 360 / n degrees, times `radius`.
  static Platform::Vec2 GlyphCentre(int k, int n, float radius);
  // The text split into its characters (UTF-8 sequences).
  static std::vector<std::string> Glyphs(const std::string& text);

  void Draw(Platform::DrawContext& ctx) override;
};

}  // namespace Tessary
