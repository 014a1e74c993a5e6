// Every destination's game screen as players with each kind of colour vision see it, in both
// looks: a picture of the board with found, hinted and empty cells is drawn, and the colours are
// read back from the pixels where the cells lie (their rectangles come from the scene). Empty
// faces, outlines and found fills keep 3:1 from each other, letters 4.5:1 from their cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ColourVision.h"
#include "app/Theme.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "e2e/GameFixture.h"
#include "game/GameController.h"
#include "platform/PixelTarget.h"
#include "platform/Scene.h"
#include "shell/ScreenManager.h"

namespace QuillTest {

namespace {

namespace Theme = Quill::Theme;
using Platform::Color;
using State = Tessary::WordBoardCell::State;

// A cell's rectangle in picture pixels (the picture is drawn at canvas size, origin top-left).
struct Box {
  float left, top, right, bottom;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
};

Box BoxOf(const Platform::GameObject& object) {
  Platform::Vec2 corners[4];
  object.rect().WorldCorners(corners);
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const auto& c : corners) {
    box.left = std::min(box.left, c.x);
    box.right = std::max(box.right, c.x);
    box.top = std::min(box.top, Platform::Scene::kCanvasHeight - c.y);
    box.bottom = std::max(box.bottom, Platform::Scene::kCanvasHeight - c.y);
  }
  return box;
}

Color Pixel(const Platform::PixelTarget& picture, float x, float y) {
  auto p = picture.ReadPixel(int(x), int(y));
  EXPECT_TRUE(p) << x << "," << y;
  if (!p) return {0, 0, 0, 1};
  return {p->r / 255.0f, p->g / 255.0f, p->b / 255.0f, 1};
}

// What a cell shows, read from the picture: the face (or found fill) near its upper left corner,
// clear of the letter and of the found tile's shaded foot; the outline on the middle of the bottom edge; the letter as
// the pixel of the middle that stands out most from the face (the core of a stroke, past its soft edge).
struct CellColours {
  Color face, outline, letter;
};

CellColours Sample(const Platform::PixelTarget& picture, const Box& b) {
  const float cx = b.left + b.Width() * 0.5f;
  CellColours c;
  c.face = Pixel(picture, b.left + b.Width() * 0.15f, b.top + b.Height() * 0.15f);
  c.outline = Pixel(picture, cx, b.bottom - b.Height() * 0.025f);
  c.letter = c.face;
  float best = 1;
  for (float y = b.top + b.Height() * 0.25f; y < b.top + b.Height() * 0.75f; y += 1)
    for (float x = b.left + b.Width() * 0.25f; x < b.left + b.Width() * 0.75f; x += 1) {
      Color p = Pixel(picture, x, y);
      if (float r = Theme::ContrastRatio(p, c.face); r > best) best = r, c.letter = p;
    }
  return c;
}

void WriteTheme(const std::string& dataDir, Theme::Mode mode) {
  std::ofstream(dataDir + "/settings.json")
      << (mode == Theme::Mode::Dark ? R"({"theme": "dark"})" : R"({"theme": "light"})");
}

class ScreenVision : public ::testing::TestWithParam<Theme::Mode> {};

TEST_P(ScreenVision, EveryDestinationsBoardKeepsItsCellsAndLettersApart) {
  const std::string dir = FreshDataDir(GetParam() == Theme::Mode::Dark ? "vision-dark" : "vision-light");
  WriteTheme(dir, GetParam());
  GameRun run(dir, NoAds);
  ASSERT_EQ(Theme::CurrentMode(), GetParam());
  run.driver->SetTargetSize(int(Platform::Scene::kCanvasWidth), int(Platform::Scene::kCanvasHeight));
  Tessary::GameController* gc = Tessary::GameController::Instance();
  ASSERT_NE(gc, nullptr);
  ASSERT_FALSE(gc->packInfos.empty());

  std::ostringstream failures;
  for (int pack = 0; pack < int(gc->packInfos.size()); ++pack) {
    gc->SetStoredHints(5);
    gc->StartLevel(pack, 0, 0);
    Fernwick::ScreenManager::Instance()->Show("game");
    run.Do("wait 1");
    run.runner->RunLine("tap TutorialCloseButton");  // the first level opens its lesson first
    const auto& level = *gc->CurrentActiveLevel();
    run.Do("word " + level.levelData->Words().front().Word);
    run.Do("tap HintButton");
    run.Do("wait 1");
    Platform::PixelTarget* picture = run.driver->Render();
    ASSERT_NE(picture, nullptr);

    // The empty face the other states are told from, and every cell's colours.
    std::vector<std::pair<State, CellColours>> cells;
    Color emptyFace{};
    for (auto& row : gc->wordBoardGrid->wordBoardCells)
      for (Tessary::WordBoardCell* cell : row) {
        if (!cell) continue;
        CellColours c = Sample(*picture, BoxOf(*cell->gameObject()));
        if (cell->CurrentState() == State::Blank) emptyFace = c.face;
        cells.emplace_back(cell->CurrentState(), c);
      }
    std::vector<State> seen;
    for (auto& [state, c] : cells) seen.push_back(state);
    for (State s : {State::Blank, State::Hint, State::Found})
      ASSERT_NE(std::count(seen.begin(), seen.end(), s), 0) << gc->packInfos[pack].packName << ": a state is missing";

    const std::string& name = gc->packInfos[pack].packName;
    for (Vision v : kVisions) {
      auto check = [&](const char* what, Color a, Color b, float least) {
        float ratio = Theme::ContrastRatio(SeenWith(v, a), SeenWith(v, b));
        if (ratio < least) failures << "\n  " << name << ", " << what << " under " << VisionName(v) << ": " << ratio;
      };
      for (auto& [state, c] : cells) {
        if (state == State::Blank) check("empty outline / face", c.outline, c.face, 3);
        if (state == State::Hint) check("hinted letter / face", c.letter, c.face, 4.5f);
        if (state == State::Found) {
          check("found fill / empty face", c.face, emptyFace, 3);
          check("found letter / fill", c.letter, c.face, 4.5f);
        }
      }
    }
  }
  EXPECT_EQ(failures.str(), "");
  run.Quit();
}

INSTANTIATE_TEST_SUITE_P(BothLooks, ScreenVision, ::testing::Values(Theme::Mode::Light, Theme::Mode::Dark),
                         [](const auto& info) { return info.param == Theme::Mode::Dark ? "Dark" : "Light"; });

}  // namespace

}  // namespace QuillTest
