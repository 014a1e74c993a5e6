#pragma once
// The look of the game in one place: colours, sizes, type and timings. The canvas is a 1080 x 1920
// portrait phone screen; everything is laid out in its units.
#include <string>

#include "platform/Math.h"

namespace Tessary {
class PackInfo;
}

namespace Quill::Theme {

using Platform::Color;

// Canvas
inline constexpr float kWidth = 1080, kHeight = 1920;
inline constexpr float kMargin = 48;  // screen edge to content
inline constexpr float kGap = 24;     // between neighbouring controls
inline constexpr float kTopBarHeight = 170;
inline constexpr float kCornerRadius = 36;  // panels and big buttons
inline constexpr float kTileRadius = 18;    // board tiles

// Type: "" is the default family (found at run time); sizes in canvas units.
inline const std::string kFont = "";
inline constexpr float kTitleSize = 92;
inline constexpr float kHeadingSize = 60;
inline constexpr float kBodySize = 44;
inline constexpr float kCaptionSize = 34;
inline constexpr float kSmallSize = 28;

// The two looks the player can choose in the settings. The surfaces, the text on them, the board
// cells and the wheel change with the look; the button colours, the badges and the shadows are
// the same in both.
enum class Mode { Light, Dark };

struct Palette {
  Color ink, inkSoft;     // text on surfaces
  Color paper, paperDim;  // panels, and the rows and cards inside them
  Color accentDark;       // prices and amounts written on surfaces
  Color cellOutline, cellFace, cellHintText, cellFoundText;
  Color cellDimmed;  // a face the first lesson dims while it points at other cells
  Color wheelDisc;   // the disc under the letter wheel (its letters are ink)
};

// Text keeps 4.5:1 on the surfaces and the cell states 3:1 from each other, in both looks, for
// normal vision and the three kinds of colour blindness alike (tests/board/palette_vision_test.cpp).
const Palette& PaletteFor(Mode mode);
// The look the scene is built in; set from the saved choice before the scene is built.
Mode CurrentMode();
void SetMode(Mode mode);
inline const Palette& Colors() { return PaletteFor(CurrentMode()); }

inline Color Ink() { return Colors().ink; }
inline Color InkSoft() { return Colors().inkSoft; }
inline Color Paper() { return Colors().paper; }
inline Color PaperDim() { return Colors().paperDim; }
inline Color AccentDark() { return Colors().accentDark; }

// White captions keep 3:1 on the button colours in both looks.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kShadow{0.05f, 0.07f, 0.12f, 0.28f};  // soft drop shadows
inline constexpr Color kScrim{0.03f, 0.05f, 0.10f, 0.62f};   // behind popups
inline constexpr Color kGlass{1, 1, 1, 0.16f};               // translucent chips on backgrounds
inline constexpr Color kGlassStrong{1, 1, 1, 0.26f};
inline constexpr Color kAccent = Color::RGB(0xBF811B);  // coins, prices, highlights
inline constexpr Color kGood = Color::RGB(0x33A066);    // completed
inline constexpr Color kPlay = Color::RGB(0x2993C5);    // the current thing to play
inline constexpr Color kLocked = Color::RGB(0x8A94A3);
inline constexpr Color kBadge = Color::RGB(0xE8414F);   // stored-charge badges
inline constexpr Color kSkyTop = Color::RGB(0x1E3C72);  // home and pack screens
inline constexpr Color kSkyBottom = Color::RGB(0x5FA8D3);
inline constexpr Color kClear = Color::RGB(0x0F1B2D);  // letterbox bars and clear colour
// The keyboard's focus ring: bright on the dark sky, with a dark inner edge on pale panels.
inline constexpr Color kFocusRing = Color::RGB(0xFFD43B);
inline constexpr Color kFocusRingEdge = Color::RGB(0x23303F);  // the same in both looks

// Board cells. Empty cells are opaque faces inside an outline, so no background art shows
// through and they stand out on pale and dark scenes alike; a hinted letter sits on the empty
// face in a soft slate; a found cell is filled with the pack's colour under its letter (in the
// light look a pale face, a dark outline and a white letter on a darkened fill; in the dark look
// the other way round).
inline Color CellOutline() { return Colors().cellOutline; }
inline Color CellFace() { return Colors().cellFace; }
inline Color CellHintText() { return Colors().cellHintText; }
inline Color CellFoundText() { return Colors().cellFoundText; }
inline constexpr float kCellOutlineWidth = 7;  // in the 150-unit cell template
inline constexpr float kBoardTop = 230;        // below the top bar, from the canvas top
inline constexpr float kBoardHeight = 760;
inline constexpr float kMaxCellSize = 150;

// Wheel
inline constexpr float kWheelCenterFromBottom = 470;
inline constexpr float kWheelDiscSize = 640;
inline Color WheelDisc() { return Colors().wheelDisc; }
inline constexpr Color kWheelGlow{1, 1, 1, 0.22f};
inline constexpr float kUtilityButton = 150;

// Timings (seconds)
inline constexpr float kScreenFade = 0.3f;
inline constexpr float kPopupAnim = 0.35f;

// A pack's colours, from the catalogue: its line colour for accents, its tile colour for the
// filled board tiles (with dark text on them), and a darker shade of the line colour.
struct PackColors {
  Color line, tile, deep, text;
};
PackColors ForPack(const Tessary::PackInfo& pack);
// The fill of a found board cell: the pack's line colour, darkened (light look) or lightened
// (dark look) as far as the found letter on it needs to read clearly.
Color FoundCellFill(const Tessary::PackInfo& pack, Mode mode);
inline Color FoundCellFill(const Tessary::PackInfo& pack) { return FoundCellFill(pack, CurrentMode()); }
// WCAG contrast ratio of two opaque colours (1 to 21).
float ContrastRatio(Color a, Color b);
Color Darker(Color c, float amount);
Color Lighter(Color c, float amount);

}  // namespace Quill::Theme
