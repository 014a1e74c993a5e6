// Text layout: rich-text size tags, wrapping, best fit.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "platform/TextMetrics.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

// Lines as "text@size|text@size" per line, for readable comparisons.
std::vector<std::string> Describe(const TextLines& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    std::string s;
    for (const auto& run : line) s += (s.empty() ? "" : "|") + run.text + "@" + std::to_string(int(run.size));
    out.push_back(s);
  }
  return out;
}

struct TagCase {
  std::string text;
  std::vector<std::string> lines;
};

TEST(UiText, SizeTagsSplitRuns) {
  const std::vector<TagCase> cases = {
      {"plain", {"plain@40"}},
      {"<size=100>Word</size>\n", {"Word@100", " @40"}},
      {"<size=48>Phonetic:</size> <size=32>fon</size>", {"Phonetic:@48| @40|fon@32"}},
      {"<size=50%>half</size>full", {"half@20|full@40"}},
      {"<size=80>a<size=50%>b</size>c</size>", {"a@80|b@40|c@80"}},
      {"a\n\nb", {"a@40", " @40", "b@40"}},
      // Tags that don't parse are text, and so is a close without an open.
      {"<size=abc>x</size>", {"<size=abc>x</size>@40"}},
      {"<size=-5>x", {"<size=-5>x@40"}},
      {"</size>x", {"</size>x@40"}},
      {"<size=30>never closed", {"never closed@30"}},
  };
  for (const auto& c : cases) {
    TextLines lines;
    Text::LayOut(c.text, 40, true, 0, "", false, lines);
    EXPECT_EQ(Describe(lines), c.lines) << c.text;
  }
  TextLines lines;
  Text::LayOut("<size=10>x</size>", 40, false, 0, "", false, lines);
  EXPECT_EQ(Describe(lines), std::vector<std::string>{"<size=10>x</size>@40"}) << "rich text off";
}

// "hello world" in a 200 x 48 label that picks its size between 10 and 40.
Text* BestFitLabel(Scene& scene) {
  auto* text = Place(scene, "label", nullptr, {0, 0, 200, 48})->AddComponent<Text>();
  text->SetText("hello world");
  text->bestFit = true;
  text->minFontSize = 10;
  text->maxFontSize = 40;
  return text;
}

TEST(UiText, WrapsAtWordsAndFitsTheBestSize) {
  // Estimate metrics: at size 10 a glyph is 5.5 wide, so 30 units hold five glyphs.
  TextLines lines;
  Text::LayOut("aa bb cc", 10, true, 30, "", false, lines);
  EXPECT_EQ(Describe(lines), (std::vector<std::string>{"aa bb@10", "cc@10"}));
  Text::LayOut("abcdefghij k", 10, true, 30, "", false, lines);
  EXPECT_EQ(Describe(lines), (std::vector<std::string>{"abcdefghij@10", "k@10"})) << "a long word overflows";

  Scene scene;
  auto* text = BestFitLabel(scene);
  // One line of 11 glyphs fits 200 wide up to size 33; two lines never fit 48 high above 20.
  EXPECT_EQ(text->ResolvedFontSize(), 33);
  EXPECT_EQ(Describe(text->Lines()), std::vector<std::string>{"hello world@33"});
  text->SetText(std::string(40, 'w'));  // 220 wide even at the minimum
  EXPECT_EQ(text->ResolvedFontSize(), 10) << "nothing fits: the minimum";
}

// Hinted glyphs: each is a little wider than its size alone gives, so widths do not scale evenly
// with the size. Counts the sizes text is measured at.
struct HintedMetrics : TextMetrics {
  std::set<float> sizes;
  float MeasureWidth(std::string_view text, float size, const std::string&, bool) override {
    sizes.insert(size);
    return float(text.size()) * (0.55f * size + 2);
  }
  float LineHeight(float size, const std::string&) override { return size * 1.2f; }
};

TEST(UiText, ABestFitMeasuresItsTextAtFewSizesAndStillFits) {
  HintedMetrics metrics;
  SetTextMetrics(&metrics);
  Scene scene;
  auto* text = BestFitLabel(scene);
  // 11 glyphs of 0.55 size + 2 fit 200 wide up to 29; wrapped in two lines, 48 high holds 20.
  EXPECT_EQ(text->ResolvedFontSize(), 29);
  EXPECT_EQ(Describe(text->Lines()), std::vector<std::string>{"hello world@29"});
  // Each size a font is measured at loads its glyphs anew: the ceiling, the size the scaled
  // widths suggest (30 here, which does not fit) and the answer; not every size the search tries.
  EXPECT_EQ(metrics.sizes, (std::set<float>{29, 30, 40}));
  SetTextMetrics(nullptr);
}

}  // namespace
