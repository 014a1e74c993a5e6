#include "app/Theme.h"

#include <algorithm>
#include <cmath>

#include "game/PackInfo.h"

namespace Quill::Theme {

Color Darker(Color c, float amount) {
  float k = 1.0f - amount;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Lighter(Color c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

PackColors ForPack(const Tessary::PackInfo& pack) {
  PackColors colors;
  colors.line = pack.lineColor.WithAlpha(1);
  colors.tile = pack.tileColor.WithAlpha(1);
  colors.deep = Darker(colors.line, 0.35f);
  colors.text = kInk;
  return colors;
}

namespace {
float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
}  // namespace

float ContrastRatio(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color FoundCellFill(const Tessary::PackInfo& pack) {
  // 4.5 is the ratio ordinary text needs; aiming higher keeps it for colour-blind eyes too,
  // which see some reds and greens lighter. The bright oranges and greens get there at about a
  // third darker, the deep reds and blues are used nearly as they are.
  constexpr float kLetterContrast = 5.3f;
  Color line = pack.lineColor.WithAlpha(1);
  Color fill = line;
  for (float amount = 0.05f; amount <= 0.8f && ContrastRatio(fill, kCellFoundText) < kLetterContrast; amount += 0.05f)
    fill = Darker(line, amount);
  return fill;
}

}  // namespace Quill::Theme
