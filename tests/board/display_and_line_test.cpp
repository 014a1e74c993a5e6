// The selected-letters display's verdicts and the line graphic's point handling.
#include <gtest/gtest.h>

#include <cmath>

#include "BoardFixture.h"
#include "board/FernwickUILine.h"

using namespace QuillTest;

namespace {
// Works on the selected-letters display alone: no level is started, and each test drives it by
// direct calls.
class Display : public ::testing::Test {
 protected:
  void SetUp() override { game.scene.Tick(1 / 60.f); }
  // The alpha belongs to the group on the container, separate from the label's and background's
  // own colour alphas, which other tests read.
  float ContainerAlpha() { return game.selected->container->GetComponent<Platform::FadeGroup>()->alpha; }
  TempDataDir dir;
  PuzzleScene game{dir};
};
}  // namespace

TEST_F(Display, ShakeTakesAQuarterSecondThenFades) {
  game.selected->SetSelectedLetters("TOP", {1, 0, 0, 1});
  game.selected->SetWrong();
  game.Frames(0.05f);
  EXPECT_NEAR(game.selected->container->rect().anchoredPosition().x, -10, 1e-3);
  // At 0.26 s the shake has just ended. The fade may have begun, hence the loose tolerance on
  // alpha.
  game.Frames(0.21f);
  EXPECT_NEAR(game.selected->container->rect().anchoredPosition().x, 0, 1e-3);
  EXPECT_NEAR(ContainerAlpha(), 1, 0.1f);
  game.Frames(0.45f);
  EXPECT_NEAR(ContainerAlpha(), 0, 1e-3);
}

TEST_F(Display, ANewSelectionStopsAShakeAndShowsAtOnce) {
  game.selected->SetSelectedLetters("TOP", {1, 0, 0, 1});
  game.selected->SetWrong();
  // Interrupts while the shake is still running, with its fade yet to come.
  game.Frames(0.07f);
  game.selected->SetSelectedLetters("T", {0, 1, 0, 1});
  // Waits past the time when the old shake and fade would have ended, so a leftover animation
  // would show as a wrong offset or alpha.
  game.Frames(0.5f);
  EXPECT_FLOAT_EQ(ContainerAlpha(), 1);
  EXPECT_FLOAT_EQ(game.selected->container->rect().anchoredPosition().x, 0);
  EXPECT_EQ(game.selected->selectedLettersText->text(), "T");
  EXPECT_EQ(game.selected->backgroundImage->color(), (Platform::Color{0, 1, 0, 1}));
}

TEST_F(Display, CorrectWordLeavesTheLabelClearUntilTheNextSelection) {
  game.selected->SetSelectedLetters("TOP", {1, 0, 0, 1});
  game.selected->SetCorrect(Tessary::WordData{});
  // The label clears at once while the background fades over time, so the next selection has to
  // restore the label's alpha itself.
  EXPECT_FLOAT_EQ(game.selected->selectedLettersText->color().a, 0);
  game.Frames(0.5f);
  EXPECT_NEAR(game.selected->backgroundImage->color().a, 0, 1e-3);
  game.selected->SetSelectedLetters("P", {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(game.selected->selectedLettersText->color().a, 1);
}

TEST_F(Display, AnExtraWordFliesIntoTheCounter) {
  auto* counter = game.scene.CreateObject("counter");
  counter->rect().SetFixed({0.9f, 0.9f}, {80, 80});
  game.selected->SetSelectedLetters("POTS", {1, 0, 0, 1});
  game.selected->SetExtraWord(&counter->rect());
  // The flying copy is added as the last child of the display. The check below makes sure that it
  // is not simply the container, which would be last if no copy had been made.
  Platform::GameObject* copy = game.selected->gameObject()->child(game.selected->gameObject()->childCount() - 1);
  ASSERT_NE(copy, game.selected->container);
  // The copy must still exist at this point, as the checks read it through a raw pointer: arrived,
  // shrunk to a fifth and fully transparent.
  game.Frames(0.42f);
  EXPECT_NEAR(copy->rect().Position().x, counter->rect().Position().x, 0.5f);
  EXPECT_NEAR(copy->rect().Position().y, counter->rect().Position().y, 0.5f);
  EXPECT_NEAR(copy->rect().localScale().x, 0.2f, 1e-3);
  EXPECT_NEAR(copy->GetComponent<Platform::Text>()->color().a, 0, 1e-3);
}

TEST(Line, RepeatedPointsAreDroppedAndTheSplineKeepsItsEnds) {
  TempDataDir dir;
  PuzzleScene game(dir);
  game.scene.Tick(1 / 60.f);
  Tessary::UILine* line = game.line;
  // The third point repeats the second and is dropped, so 4 points become 3 and the mesh matches
  // the one built from the list without the repeat.
  line->SetPoints({{0, 0}, {100, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(line->linePoints.size(), 3u);
  size_t plainTriangles = line->Mesh().indices.size();
  line->SetPoints({{0, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(line->Mesh().indices.size(), plainTriangles);

  line->cubicSpline = true;
  line->cubicSplinePoints = 2;
  line->SetPoints({{0, 0}, {100, 0}, {100, 100}});
  // SetPoints raises a count of 2 to the minimum of 3, and the smoothed line then has exactly that
  // many points.
  EXPECT_EQ(line->cubicSplinePoints, 3);
  ASSERT_EQ(line->linePoints.size(), 3u);
  EXPECT_EQ(line->linePoints.front(), (Platform::Vec2{0, 0}));
  EXPECT_NEAR(line->linePoints.back().x, 100, 1e-3);
  EXPECT_NEAR(line->linePoints.back().y, 100, 1e-3);

  // Two points are never smoothed; a non-finite point is drawn unsmoothed rather than fitted.
  line->SetPoints({{0, 0}, {50, 50}});
  EXPECT_EQ(line->linePoints.size(), 2u);
  line->SetPoints({{0, 0}, {NAN, 5}, {10, 10}});
  EXPECT_EQ(line->linePoints.size(), 3u);
  // Distinct points whose distances underflow to zero would make the fit divide by zero.
  line->SetPoints({{0, 0}, {1e-30f, 0}, {2e-30f, 0}});
  // Squaring 1e-30 gives 1e-60, far below the smallest float, so points that compare as different
  // still measure as zero apart.
  ASSERT_EQ(line->linePoints.size(), 3u);
  for (auto& p : line->linePoints) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  line->SetPoints({});
  EXPECT_TRUE(line->Mesh().vertices.empty());
}

TEST(Line, HandingALineItsOwnPointsKeepsThem) {
  TempDataDir dir;
  PuzzleScene game(dir);
  game.scene.Tick(1 / 60.f);
  auto* plain = game.scene.CreateObject("plain_line")->AddComponent<Fernwick::UILine>();
  const std::vector<Platform::Vec2> expected{{0, 0}, {100, 0}, {100, 100}};
  game.line->SetPoints({{0, 0}, {100, 0}, {100, 0}, {100, 100}});
  // The argument is the line's own list, so clearing the stored points before reading the argument
  // could lose them all.
  game.line->SetPoints(game.line->LinePoints());
  EXPECT_EQ(game.line->linePoints, expected);
  // Writing through LinePoints() skips the filtering, so the repeated point stays in until
  // SetPoints is called.
  plain->LinePoints() = {{0, 0}, {0, 0}, {100, 0}, {100, 100}};
  plain->SetPoints(plain->LinePoints());
  EXPECT_EQ(plain->linePoints, expected);
}
