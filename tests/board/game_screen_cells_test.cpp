// The board cells as the shipped game screen draws them: empty, hinted and found cells must be
// told apart on every destination's colours, by lightness and fill and not by hue alone, and no
// background art may show through an empty cell.
#include <gtest/gtest.h>

#include "app/Theme.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "e2e/GameFixture.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

using namespace QuillTest;
using State = Tessary::WordBoardCell::State;
namespace Theme = Quill::Theme;

namespace {

Platform::Image* FaceOf(Tessary::WordBoardCell* cell) {
  for (int i = 0; i < cell->gameObject()->childCount(); i++)
    if (cell->gameObject()->child(i)->name() == "Face")
      return cell->gameObject()->child(i)->GetComponent<Platform::Image>();
  return nullptr;
}

}  // namespace

TEST(GameScreenCells, EmptyHintedAndFoundCellsLookApartOnEveryPack) {
  GameRun run(FreshDataDir("cells"));
  run.Do("tap PlayButton");
  run.Do("wait 1");
  run.Do("tap TutorialCloseButton");  // level 1 opens its lesson first
  run.Do("word TOP");                 // down column 0
  run.Do("tap HintButton");           // POT's O: its P is TOP's
  run.Do("wait 1");
  Tessary::GameController* gc = Tessary::GameController::Instance();
  ASSERT_NE(gc, nullptr);
  const Tessary::PackInfo& pack = *gc->CurrentActiveLevel()->packInfo;
  Tessary::WordBoardGrid& grid = *gc->wordBoardGrid;

  struct Case {
    int row, col;
    State state;
  };
  for (const Case& c : {Case{0, 0, State::Found}, Case{2, 1, State::Hint}, Case{2, 2, State::Blank}}) {
    Tessary::WordBoardCell* cell = grid.wordBoardCells[c.row][c.col];
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->CurrentState(), c.state) << c.row << "," << c.col;
    // Opaque outline and face: nothing behind the board shows through.
    auto* outline = cell->gameObject()->GetComponent<Platform::Image>();
    auto* face = FaceOf(cell);
    ASSERT_TRUE(outline && face);
    EXPECT_FLOAT_EQ(outline->color().a, 1.0f);
    EXPECT_FLOAT_EQ(face->color().a, 1.0f);
    EXPECT_GE(Theme::ContrastRatio(outline->color(), face->color()), 3.0f);
    bool filled = cell->letterBackground->gameObject()->activeInHierarchy();
    EXPECT_EQ(filled, c.state == State::Found);
    if (c.state == State::Found) {
      EXPECT_EQ(cell->letterBackground->color(), Theme::FoundCellFill(pack));
      EXPECT_EQ(cell->letterText->color(), Theme::CellFoundText());
    }
    if (c.state == State::Hint) {
      EXPECT_GE(Theme::ContrastRatio(cell->letterText->color(), face->color()), 3.0f);
      EXPECT_NE(cell->letterText->color(), Theme::CellFoundText());
    }
  }

  // Every destination: a found cell's fill is far darker than an empty face and carries its
  // white letter clearly; a hinted letter is dark on the light face, the inverse of a found one.
  for (const Tessary::PackInfo& p : gc->packInfos) {
    Platform::Color fill = Theme::FoundCellFill(p);
    EXPECT_GE(Theme::ContrastRatio(fill, Theme::CellFoundText()), 4.5f) << p.packName;
    EXPECT_GE(Theme::ContrastRatio(fill, Theme::CellFace()), 3.0f) << p.packName;
  }
  EXPECT_GE(Theme::ContrastRatio(Theme::CellHintText(), Theme::CellFace()), 3.0f);
  run.Quit();
}
