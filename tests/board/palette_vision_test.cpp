// The palette as players with each kind of colour blindness see it: every board cell state and
// every destination's found cells keep 3:1 against what they must be told from, and text keeps
// 4.5:1 (3:1 for the large bold captions of buttons, as for large text). The states are never
// told by colour alone: found cells are filled, hinted ones are not; finished levels carry a
// tick and locked ones a padlock.
#include <gtest/gtest.h>

#include <sstream>

#include "ColourVision.h"
#include "app/Theme.h"
#include "e2e/GameFixture.h"
#include "game/GameController.h"

namespace QuillTest {

namespace {

namespace Theme = Quill::Theme;
using Platform::Color;

struct Pair {
  std::string what;
  Color a, b;
  float least;
};

std::string Failures(const std::vector<Pair>& pairs) {
  std::ostringstream out;
  for (const Pair& p : pairs)
    for (Vision v : kVisions) {
      float ratio = Theme::ContrastRatio(SeenWith(v, p.a), SeenWith(v, p.b));
      if (ratio < p.least) out << "\n  " << p.what << " under " << VisionName(v) << ": " << ratio << " < " << p.least;
    }
  return out.str();
}

class PaletteVision : public ::testing::TestWithParam<Theme::Mode> {};

TEST_P(PaletteVision, CellStatesAndTextStayApartUnderEveryColourVision) {
  GameRun run(FreshDataDir("palette"));
  Tessary::GameController* gc = Tessary::GameController::Instance();
  ASSERT_NE(gc, nullptr);
  ASSERT_FALSE(gc->packInfos.empty());

  const Theme::Palette& c = Theme::PaletteFor(GetParam());
  std::vector<Pair> pairs = {
      {"empty cell outline / face", c.cellOutline, c.cellFace, 3},
      {"hinted letter / empty face", c.cellHintText, c.cellFace, 4.5f},
      {"ink / paper", c.ink, c.paper, 4.5f},
      {"soft ink / paper", c.inkSoft, c.paper, 4.5f},
      {"ink / dim paper", c.ink, c.paperDim, 4.5f},
      {"soft ink / dim paper", c.inkSoft, c.paperDim, 4.5f},
      {"amount / paper", c.accentDark, c.paper, 4.5f},
      {"amount / dim paper", c.accentDark, c.paperDim, 4.5f},
      {"wheel letter / wheel disc", c.ink, c.wheelDisc.WithAlpha(1), 4.5f},
      {"caption / play button", Theme::kWhite, Theme::kPlay, 3},
      {"caption / completed green", Theme::kWhite, Theme::kGood, 3},
      {"caption / coin orange", Theme::kWhite, Theme::kAccent, 3},
      {"caption / badge red", Theme::kWhite, Theme::kBadge, 3},
  };
  for (const Tessary::PackInfo& p : gc->packInfos) {
    Color fill = Theme::FoundCellFill(p, GetParam());
    pairs.push_back({p.packName + ": found cell / empty face", fill, c.cellFace, 3});
    pairs.push_back({p.packName + ": found letter / found cell", c.cellFoundText, fill, 4.5f});
  }
  EXPECT_EQ(Failures(pairs), "");
  run.Quit();
}

INSTANTIATE_TEST_SUITE_P(BothLooks, PaletteVision, ::testing::Values(Theme::Mode::Light, Theme::Mode::Dark),
                         [](const auto& info) { return info.param == Theme::Mode::Dark ? "Dark" : "Light"; });

TEST(ColourVisionSimulation, MovesRedAndGreenTogetherForRedGreenBlindness) {
  // Pure red and green are far apart for normal vision and close for protanopia and deuteranopia.
  Color red{1, 0, 0, 1}, green{0, 0.6f, 0, 1};
  for (Vision v : {Vision::Protanopia, Vision::Deuteranopia}) {
    Color r = SeenWith(v, red), g = SeenWith(v, green);
    float d = std::abs(r.r - g.r) + std::abs(r.g - g.g) + std::abs(r.b - g.b);
    EXPECT_LT(d, 0.6f) << VisionName(v);
  }
  Color same = SeenWith(Vision::Tritanopia, Color{0.5f, 0.5f, 0.5f, 1});
  EXPECT_NEAR(same.r, 0.5f, 0.02f) << "greys stay grey";
  EXPECT_NEAR(same.b, 0.5f, 0.02f);
}

}  // namespace

}  // namespace QuillTest
