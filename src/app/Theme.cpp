#include "app/Theme.h"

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

}  // namespace Quill::Theme
