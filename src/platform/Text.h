#pragma once
// A text label laid out in its rectangle: font, size, alignment, wrapping, line spacing,
// rich-text size tags (<size=N>...</size> in canvas units, <size=N%> relative to the label's
// size) and best fit. Sizes come from the installed TextMetrics (real font metrics when a
// font backend is present).
#include <string>
#include <tuple>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Graphic.h"
#include "platform/LayoutSettings.h"
#include "platform/LayoutSource.h"

namespace Platform {

using TextLines = std::vector<std::vector<TextRun>>;

class TextMetrics;

class Text : public Graphic, public LayoutSource, public LayoutSettings {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float fontSize = 40;  // canvas units
  std::string font;     // family name; empty for the theme's default
  bool bold = false;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  bool wrap = true;          // break lines at the rectangle's width
  float lineSpacing = 1.0f;  // multiplier on the font's line height
  bool richText = true;      // honour <size> tags
  // Best fit: the largest size in [minFontSize, maxFontSize] (whole units) at which the text
  // fits the rectangle; the minimum when nothing fits.
  bool bestFit = false;
  float minFontSize = 10;
  float maxFontSize = 40;

  // Size the text asks for: the widest unwrapped line, and the height of the text wrapped at
  // the current rectangle width (both at `fontSize`).
  float PreferredWidth() const;
  float PreferredHeight() const;
  // The font size used when drawing (fontSize, or the best-fit result).
  float ResolvedFontSize() const;

  // The player's text size, a factor on every label (1: normal). Above 1 each label grows up
  // to its size times the factor, as far as its rectangle holds it, and never below its size.
  static void SetScale(float scale);
  static float Scale();
  // Lines and runs as drawn for the current rectangle.
  const TextLines& Lines() const;

  // Breaks `text` into lines of runs at base size `size`; `maxWidth` <= 0 means no wrapping.
  // A blank line holds one space run so that it keeps its height.
  static void LayOut(const std::string& text, float size, bool richText, float maxWidth, const std::string& font,
                     bool bold, TextLines& lines);
  // Widest line and total height (tallest run of each line times `lineSpacing`).
  static float LinesWidth(const TextLines& lines, const std::string& font, bool bold);
  static float LinesHeight(const TextLines& lines, float lineSpacing, const std::string& font);

  LayoutSizes GetLayoutSizes(Axis axis) override;
  // What the sizes above read: the text, its font settings, the player's text size and the
  // installed metrics.
  bool LayoutSettingsChanged() override;
  void Draw(DrawContext& ctx) override;

 protected:
  void OnCreate() override;

 private:
  // Laid-out lines for one combination of inputs, recomputed only when an input changes.
  struct Layout {
    std::string text, font;
    float size = -1, maxWidth = -2, lineSpacing = 1;
    bool bold = false, richText = true;
    TextLines lines;
    bool Matches(const Text& t, float size, float maxWidth) const;
    const TextLines& Get(const Text& t, float size, float maxWidth);
  };
  std::string text_;
  mutable Layout drawn_, unwrapped_, wrapped_;
  // Best-fit result for the inputs it was computed with.
  mutable std::string fitText_;
  mutable float fitKey_[6] = {-1, -1, -1, -1, -1, -1};
  mutable float fitSize_ = 0;
  SettingsMemo<std::tuple<std::string, std::string, float, bool, bool, float, bool, float, const TextMetrics*>>
      settings_;
};

}  // namespace Platform
