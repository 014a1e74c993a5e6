#include "app/Theme.h"

#include <algorithm>
#include <cmath>

#include "game/PackInfo.h"

namespace Quill::Theme {

namespace {

constexpr Palette kLight{
    .ink = Color::RGB(0x23303F),
    .inkSoft = Color::RGB(0x596676),
    .paper = Color::RGB(0xFFFDF8),
    .paperDim = Color::RGB(0xEDE7DC),
    .accentDark = Color::RGB(0x855810),
    .cellOutline = Color::RGB(0x4A5668),
    .cellFace = Color::RGB(0xFFFDF8),
    .cellHintText = Color::RGB(0x697482),
    .cellFoundText = kWhite,
    .cellDimmed = {0.5f, 0.5f, 0.5f, 235 / 255.f},
    .wheelDisc = {1, 1, 1, 0.88f},
};

// Night: slate surfaces under pale text; empty cells are dark faces in a pale outline, found
// cells pale fills under a dark letter, so the states keep their order of brightness reversed.
constexpr Palette kDark{
    .ink = Color::RGB(0xEEF1F6),
    .inkSoft = Color::RGB(0xAEB8C6),
    .paper = Color::RGB(0x1D2430),
    .paperDim = Color::RGB(0x2A3342),
    .accentDark = Color::RGB(0xE9B557),
    .cellOutline = Color::RGB(0x8D9BAF),
    .cellFace = Color::RGB(0x1A212C),
    .cellHintText = Color::RGB(0xB4BFCD),
    .cellFoundText = Color::RGB(0x141A22),
    .cellDimmed = Color::RGB(0x0C0F14, 235 / 255.f),
    .wheelDisc = Color::RGB(0x1D2430).WithAlpha(0.9f),
};

Mode g_mode = Mode::Light;

}  // namespace

const Palette& PaletteFor(Mode mode) { return mode == Mode::Dark ? kDark : kLight; }
Mode CurrentMode() { return g_mode; }
void SetMode(Mode mode) { g_mode = mode; }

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
  colors.text = PaletteFor(Mode::Light).ink;  // dark on the pale tile colours, in either look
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

Color FoundCellFill(const Tessary::PackInfo& pack, Mode mode) {
  // 4.5 is the ratio ordinary text needs; aiming higher keeps it for colour-blind eyes too,
  // which see some reds and greens lighter. In the light look the bright oranges and greens get
  // there at about a third darker, the deep reds and blues are used nearly as they are. In the
  // dark look the deep colours are lightened most, and the bar is higher: red-blind eyes see the
  // lightened pinks and reds darker still.
  const bool lighten = mode == Mode::Dark;
  const float letterContrast = lighten ? 6.0f : 5.3f;
  const Color letter = PaletteFor(mode).cellFoundText;
  Color line = pack.lineColor.WithAlpha(1);
  Color fill = line;
  for (float amount = 0.05f; amount <= 0.8f && ContrastRatio(fill, letter) < letterContrast; amount += 0.05f)
    fill = lighten ? Lighter(line, amount) : Darker(line, amount);
  return fill;
}

}  // namespace Quill::Theme
