// Text measured with the real fonts, and text drawn where its alignment puts it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextPrerender.h"
#include "platform/sdl/TtfTextMetrics.h"

namespace Platform {
namespace {

TEST(TtfTextMetrics, WidthsGrowWithTextAndSize) {
  TtfTextMetrics metrics;
  ASSERT_TRUE(metrics.HasFont());
  float short40 = metrics.MeasureWidth("WORD", 40, "", false);
  float long40 = metrics.MeasureWidth("WORDS", 40, "", false);
  float short80 = metrics.MeasureWidth("WORD", 80, "", false);
  EXPECT_GT(short40, 0);
  EXPECT_GT(long40, short40);
  EXPECT_NEAR(short80 / short40, 2.0f, 0.1f);
  // Real metrics: a narrow letter measures narrower than a wide one, unlike the estimate.
  EXPECT_LT(metrics.MeasureWidth("iii", 40, "", false), metrics.MeasureWidth("WWW", 40, "", false));
  EXPECT_GE(metrics.MeasureWidth("WORD", 40, "", true), short40);
  EXPECT_GT(metrics.LineHeight(40, ""), 40);
  EXPECT_EQ(metrics.MeasureWidth("", 40, "", false), 0);
  EXPECT_EQ(metrics.MeasureWidth("WORD", 0, "", false), 0);
  EXPECT_GT(metrics.MeasureWidth("WORD", 1e9f, "", false), 0);  // clamped, not overflowed
}

TEST(TtfTextMetrics, AFaceMovedBetweenSizesMeasuresAsAFreshlyOpenedOne) {
  // One font per face is switched between sizes; every switch must leave nothing of the last one.
  struct Case {
    const char* text;
    float size;
    bool bold;
  } cases[] = {{"LEVEL 1", 40, true},         {"AVAWAY To", 17, false}, {"LEVEL 1", 120, true},
               {"spell your way", 22, false}, {"LEVEL 1", 40, true},    {"AVAWAY To", 300, false}};
  TtfTextMetrics shared;
  for (const Case& c : cases) {
    TtfTextMetrics fresh;
    EXPECT_EQ(shared.MeasureWidth(c.text, c.size, "", c.bold), fresh.MeasureWidth(c.text, c.size, "", c.bold))
        << c.text << " at " << c.size;
    EXPECT_EQ(shared.LineHeight(c.size, ""), fresh.LineHeight(c.size, "")) << c.size;
  }
}

TEST(TtfTextMetrics, BadFontSettingsFallBackToInstalledFonts) {
  // Each bad setting is reported once per process, so every run names new ones.
  static int run = 0;
  std::string tag = std::to_string(++run);
  LogCapture log;
  SetFontOverride("/nonexistent/font" + tag + ".ttf");
  setenv("QUILL_FONT", ("/also/missing" + tag + ".ttf").c_str(), 1);
  auto files = LocateFont("No Such Family " + tag);
  unsetenv("QUILL_FONT");
  SetFontOverride("");
  ASSERT_TRUE(files.has_value());
  EXPECT_FALSE(files->regular.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/font" + tag));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "QUILL_FONT \"/also/missing" + tag));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Such Family " + tag));
}

TEST(TtfTextMetrics, AFileThatIsNoFontFallsBackToTheEstimate) {
  std::string notAFont = std::string(QUILL_BINARY_DIR) + "/CMakeCache.txt";
  LogCapture log;
  SetFontOverride(notAFont);
  TtfTextMetrics metrics;
  EXPECT_FALSE(metrics.HasFont());
  EXPECT_FLOAT_EQ(metrics.MeasureWidth("WORD", 40, "", false), 4 * 40 * 0.55f);
  EXPECT_FLOAT_EQ(metrics.LineHeight(40, ""), 48);
  auto target = OffscreenTarget::Create(64, 64);
  DrawList list;
  DrawCommand text;
  text.kind = DrawCommand::Kind::Text;
  text.width = text.height = 1000;
  text.lines = {{{"WORD", 200}}};
  list.commands = {text};
  target->Render(list);  // draws nothing, and must not crash
  SetFontOverride("");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not open font"));
}

TEST(TtfTextMetrics, FamilyAndBoldPickTheirFaces) {
  auto regular = LocateFont("DejaVu Sans");
  ASSERT_TRUE(regular.has_value());
  EXPECT_NE(regular->regular.find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(regular->bold.find("Bold"), std::string::npos);
  setenv("QUILL_FONT", regular->regular.c_str(), 1);
  EXPECT_EQ(LocateFont("")->regular, regular->regular);
  unsetenv("QUILL_FONT");
}

class TextDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    target = OffscreenTarget::Create(540, 960);
    ASSERT_NE(target, nullptr);
  }
  static DrawCommand Label(std::string text, Vec2 at, Vec2 size, TextAlign align) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.transform = Affine2D::TRS(at, 0, {1, 1});
    c.width = size.x;
    c.height = size.y;
    c.lines = {{{std::move(text), 60}}};
    c.align = align;
    return c;
  }
  // Lit pixels inside a canvas rectangle.
  int Ink(Vec2 min, Vec2 max) {
    int lit = 0;
    for (int y = int(min.y / 2); y < int(max.y / 2); ++y)
      for (int x = int(min.x / 2); x < int(max.x / 2); ++x)
        if (target->ReadPixel(x, y)->r > 128) ++lit;
    return lit;
  }
  // Pixel rows [y0, y1) where `target` and `other` differ, and how many of `other`'s are lit.
  struct Comparison {
    int differing = 0, lit = 0;
  };
  Comparison Compare(OffscreenTarget& other, int y0, int y1) {
    Comparison c;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < 540; ++x) {
        c.differing += !(*target->ReadPixel(x, y) == *other.ReadPixel(x, y));
        c.lit += other.ReadPixel(x, y)->r > 128;
      }
    return c;
  }
  std::unique_ptr<OffscreenTarget> target;
  DrawList list;
};

TEST_F(TextDrawing, AlignmentPlacesInkInsideTheBox) {
  struct Case {
    TextAlign align;
    Vec2 inkMin, inkMax;  // where the ink must be; the rest of the box stays dark
  } cases[] = {{TextAlign::Left, {100, 100}, {540, 300}},
               {TextAlign::Center, {340, 100}, {740, 300}},
               {TextAlign::Right, {540, 100}, {980, 300}}};
  for (const Case& c : cases) {
    list.commands = {Label("WORD", {100, 100}, {880, 200}, c.align)};
    target->Render(list);
    int inside = Ink(c.inkMin, c.inkMax);
    int box = Ink({100, 100}, {980, 300});
    EXPECT_GT(inside, 50) << int(c.align);
    EXPECT_EQ(inside, box) << "ink outside its aligned place, align " << int(c.align);
    EXPECT_EQ(Ink({0, 300}, {1080, 1920}), 0);
  }
}

TEST_F(TextDrawing, FadedTextIsDimmerAndInvisibleAtZero) {
  list.commands = {Label("WORD", {100, 100}, {880, 200}, TextAlign::Center)};
  target->Render(list);
  int full = Ink({100, 100}, {980, 300});
  list.commands[0].alpha = 0.3f;
  target->Render(list);
  EXPECT_LT(Ink({100, 100}, {980, 300}), full / 4) << "30% white never passes the half-bright mark";
  list.commands[0].alpha = 0;
  target->Render(list);
  EXPECT_EQ(Ink({100, 100}, {980, 300}), 0);
}

TEST_F(TextDrawing, EveryLabelDrawsWhenTheCacheIsSmallerThanTheFrame) {
  // A texture evicted while the frame is still being built must stay alive until it is drawn.
  target->Backend().SetTextCacheLimits(2, 1 << 30);
  for (int i = 0; i < 8; ++i)
    list.commands.push_back(Label("L" + std::to_string(i), {0, 200.f * i}, {1080, 200}, TextAlign::Center));
  target->Render(list);
  for (int i = 0; i < 8; ++i) EXPECT_GT(Ink({0, 200.f * i}, {1080, 200.f * (i + 1)}), 20) << "label " << i;
  EXPECT_LE(target->Backend().LastFrameStats().textTextures, 2u);
}

TEST_F(TextDrawing, TextDrawnAfterOtherSizesMatchesAFreshRenderer) {
  // The renderer's face is switched between sizes too: a label must come out pixel for pixel as
  // it does from a renderer that never drew anything else.
  DrawCommand big = Label("WAVY Type", {0, 0}, {1080, 400}, TextAlign::Center);
  big.lines = {{{"WAVY Type", 150}}};
  DrawCommand small = Label("WAVY Type", {0, 400}, {1080, 200}, TextAlign::Center);
  small.lines = {{{"WAVY Type", 45}}};
  list.commands = {big, small};
  target->Render(list);
  list.commands = {small, big};  // each size asked for again after the other
  target->Render(list);
  auto fresh = OffscreenTarget::Create(540, 960);
  ASSERT_NE(fresh, nullptr);
  DrawList only;
  only.commands = {small};
  fresh->Render(only);
  Comparison c = Compare(*fresh, 200, 300);
  EXPECT_GT(c.lit, 50);
  EXPECT_EQ(c.differing, 0);
}

TEST_F(TextDrawing, TextDrawnAheadIsWhatTheFirstFrameAsksForAndDrawsTheSame) {
  DrawCommand plain = Label("Traveled", {0, 0}, {1080, 200}, TextAlign::Center);
  DrawCommand bold = Label("LEVEL 1", {0, 300}, {1080, 400}, TextAlign::Center);
  bold.bold = true;
  bold.lines = {{{"LEVEL 1", 84}}};
  bold.transform = Affine2D::TRS({0, 300}, 0, {1.5f, 1.5f});  // a scaled button
  list.commands = {plain, bold};
  TtfTextMetrics metrics;

  // The runs are made at the sizes the renderer asks for, and its first frame takes them all;
  // whatever that frame did not use is gone after it.
  DrawList extra;
  extra.commands = {Label("unused", {0, 800}, {1080, 200}, TextAlign::Center)};
  metrics.PrerenderText(list, {540, 960});
  metrics.PrerenderText(extra, {540, 960});
  EXPECT_EQ(PrerenderedTextWaiting(), 3u);
  std::size_t taken = PrerenderedTextTaken();
  target->Render(list);
  EXPECT_EQ(PrerenderedTextTaken() - taken, 2u);
  EXPECT_EQ(PrerenderedTextWaiting(), 0u);

  // And that frame is pixel for pixel the frame drawn without them.
  auto fresh = OffscreenTarget::Create(540, 960);
  ASSERT_NE(fresh, nullptr);
  fresh->Render(list);
  Comparison c = Compare(*fresh, 0, 960);
  EXPECT_GT(c.lit, 100);
  EXPECT_EQ(c.differing, 0);
}

TEST_F(TextDrawing, LinesStackAndRunsShareALine) {
  DrawCommand c = Label("TOP", {0, 0}, {1080, 1920}, TextAlign::Center);
  c.valign = TextVAlign::Top;
  c.lines = {{{"AB", 60}, {"CD", 120}}, {{"EF", 60}}};
  list.commands = {c};
  target->Render(list);
  TtfTextMetrics metrics;
  float firstLine = metrics.LineHeight(120, "");
  EXPECT_GT(Ink({0, 0}, {1080, firstLine}), 50);
  EXPECT_GT(Ink({0, firstLine}, {1080, firstLine + metrics.LineHeight(60, "")}), 20);
  EXPECT_EQ(Ink({0, 2 * firstLine + 60}, {1080, 1920}), 0);
}

}  // namespace
}  // namespace Platform
