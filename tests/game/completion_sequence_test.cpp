// The sequence that clears the board after a level is complete, followed frame by frame on the
// virtual clock: the pulse, the cells fading in turn, the buttons shrinking and rising, the wheel,
// the popup at the end of it all, and everything back once the next level has started.
#include "GameFixture.h"
#include "board/WordBoardCell.h"
#include "platform/FadeGroup.h"
#include "platform/Random.h"

namespace {

using namespace QuillTest;
using Platform::FadeGroup;
using Platform::GameObject;

constexpr float kFrame = 1 / 120.f;
constexpr std::uint64_t kSeed = 77;

class CompletionSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<GameScene>(dir);
    auto& scene = game->scene;
    grid = scene.CreateObject("grid");
    for (int i = 0; i < 3; ++i) {
      auto* cell = scene.CreateObject("cell" + std::to_string(i), grid);
      cell->AddComponent<Tessary::WordBoardCell>();
      scene.CreateObject("letter", cell);
      cells.push_back(cell);
    }
    // A recycled cell without its letter is left alone.
    scene.CreateObject("empty", grid)->AddComponent<Tessary::WordBoardCell>();
    button = scene.CreateObject("hint");
    button->rect().SetFixed({0.5f, 0.5f}, {100, 80}, {10, 20});
    buttonBadge = scene.CreateObject("badge", button);
    auto* wheelObject = scene.CreateObject("wheel");
    wheelObject->rect().SetFixed({0.5f, 0.5f}, {300, 300}, {0, -400});
    wheel = wheelObject->AddComponent<FadeGroup>();

    auto* gc = game->controller;
    gc->grid = grid;
    gc->letterWheelContainer = wheel;
    gc->buttonRequirements.push_back({button, 1});
    game->Start();
    gc->StartLevel(0, 0, 2);
  }

  // The delays the sequence draws, in its order: one per cell with a letter, one per button,
  // one for the wheel.
  struct Draws {
    std::vector<float> cellTotals;  // d after each cell
    float button = 0, wheel = 0;
  };
  Draws DrawsFor(std::uint64_t seed) {
    Platform::Random::SetSeed(seed);
    Draws draws;
    float d = 0;
    for (size_t i = 0; i < cells.size(); ++i) draws.cellTotals.push_back(d += Platform::Random::Range(0.03f, 0.05f));
    draws.button = Platform::Random::Range(0.06f, 0.1f);
    draws.wheel = Platform::Random::Range(0.03f, 0.05f);
    return draws;
  }

  // Runs frames until `seconds` after completion have passed.
  void RunUntil(float seconds) {
    while (now < seconds - kFrame / 2) {
      game->scene.Tick(kFrame);
      now += kFrame;
      if (!popupAt && game->levelComplete->shownData) popupAt = now;
    }
  }
  float Alpha(GameObject* object) { return object->GetOrAddComponent<FadeGroup>()->alpha; }

  TempDataDir dir;
  std::unique_ptr<GameScene> game;
  GameObject* grid = nullptr;
  GameObject* button = nullptr;
  GameObject* buttonBadge = nullptr;
  FadeGroup* wheel = nullptr;
  std::vector<GameObject*> cells;
  float now = 0;
  std::optional<float> popupAt;
};

TEST_F(CompletionSequenceTest, ClearsTheBoardInTurnThenOpensThePopupAndRestores) {
  Draws draws = DrawsFor(kSeed);
  float cellsEnd = draws.cellTotals.back();
  float wheelStart = 0.8f + cellsEnd + draws.button;
  float popupTime = wheelStart + draws.wheel;

  Platform::Random::SetSeed(kSeed);
  game->Submit({"TOP", "OPT"});
  ASSERT_FALSE(game->controller->levelActive);

  RunUntil(0.45f);
  EXPECT_FLOAT_EQ(grid->rect().localScale().x, 1) << "nothing moves in the first half second";
  RunUntil(0.65f);
  EXPECT_NEAR(grid->rect().localScale().x, 1.05f, 0.005f) << "the board pulses up";
  RunUntil(0.8f);
  EXPECT_NEAR(grid->rect().localScale().x, 1, 0.005f) << "and back";
  for (auto* cell : cells) EXPECT_FLOAT_EQ(Alpha(cell), 1);

  // Each cell fades over the running total of the draws, so the first one is gone first.
  RunUntil(0.8f + draws.cellTotals[0] + 2 * kFrame);
  EXPECT_FLOAT_EQ(Alpha(cells[0]), 0);
  EXPECT_GT(Alpha(cells[2]), 0);
  EXPECT_FLOAT_EQ(Alpha(button), 1) << "the button waits for the cells";
  EXPECT_FLOAT_EQ(Alpha(buttonBadge), 1) << "and so does its icon";

  // The button shrinks and rises while it fades; its icon goes as it starts to shrink.
  RunUntil(0.8f + cellsEnd + draws.button / 2);
  EXPECT_LT(button->rect().sizeDelta().x, 100);
  EXPECT_GT(button->rect().anchoredPosition().y, 20);
  EXPECT_LT(Alpha(button), 1);
  EXPECT_LT(Alpha(buttonBadge), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(game->extraWordsObject), 0);
  EXPECT_FLOAT_EQ(wheel->alpha, 1) << "the wheel goes last";

  RunUntil(wheelStart + draws.wheel / 2);
  EXPECT_LT(wheel->gameObject()->rect().localScale().x, 1);
  EXPECT_GT(wheel->gameObject()->rect().anchoredPosition().y, -400);
  EXPECT_LT(wheel->alpha, 1);
  EXPECT_FLOAT_EQ(Alpha(buttonBadge), 1) << "the badge is back once the button has gone";

  RunUntil(popupTime + 3 * kFrame);
  ASSERT_TRUE(popupAt.has_value());
  EXPECT_NEAR(*popupAt, popupTime, 2 * kFrame) << "the popup opens when the wheel has gone";
  EXPECT_FLOAT_EQ(wheel->alpha, 0);
  EXPECT_FLOAT_EQ(Alpha(button), 0);
  RunUntil(wheelStart + 2 * draws.wheel + 2 * kFrame);
  EXPECT_NEAR(button->rect().sizeDelta().x, 100, 0.01f) << "the button's size and place come back";
  EXPECT_NEAR(button->rect().anchoredPosition().y, 20, 0.01f);
  EXPECT_NEAR(wheel->gameObject()->rect().localScale().x, 1, 0.001f);

  // Nothing comes back behind the popup; the next level brings it all back once the popup
  // has faded.
  RunUntil(popupTime + 2.0f);
  EXPECT_FLOAT_EQ(Alpha(cells[1]), 0);
  EXPECT_FLOAT_EQ(Alpha(button), 0);
  EXPECT_FLOAT_EQ(wheel->alpha, 0);
  game->levelComplete->Hide(false, Fernwick::PopupData{std::string("play_next")}, false);
  float nextAt = now;
  RunUntil(nextAt + game->levelComplete->animDuration - 2 * kFrame);
  EXPECT_FLOAT_EQ(wheel->alpha, 0) << "the wheel waits for the popup to go";
  RunUntil(nextAt + game->levelComplete->animDuration + 0.3f);
  for (auto* cell : cells) EXPECT_FLOAT_EQ(Alpha(cell), 1);
  EXPECT_FLOAT_EQ(Alpha(button), 1);
  EXPECT_FLOAT_EQ(wheel->alpha, 1);
}

}  // namespace
