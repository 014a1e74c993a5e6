// From the last word of a level to the next one, played through the game's own input: the
// celebration and its skip, every way out of the level complete popup, the finished board left on
// screen, what the game screen shows meanwhile, the daily puzzle's own look, and titles that fit
// the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameFixture.h"
#include "board/WordBoardCell.h"
#include "game/CoinController.h"
#include "game/GameController.h"
#include "platform/Clock.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/LevelCompletePopup.h"
#include "shell/PointTextUpdater.h"
#include "shell/PopupManager.h"

namespace QuillTest {

namespace {

using Platform::FadeGroup;

// Level 1 ("OTP"): its two target words, and an extra word that pays one coin at the end.
const char* const kLevelOneWords[] = {"TOP", "POT"};
constexpr const char* kLevelOneExtra = "OPT";

struct Flow : ::testing::Test {
  std::string dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<GameRun> run;

  void SetUp() override { run = std::make_unique<GameRun>(dataDir); }
  void TearDown() override {
    run.reset();
    Platform::Clock::ClearFakes();
    std::filesystem::remove_all(dataDir);
  }

  Platform::GameObject* Find(const std::string& name) const { return run->app->FindActive(name); }
  float Alpha(const std::string& name) const {
    auto* object = Find(name);
    return object ? FadeGroup::EffectiveAlpha(object) : 0.0f;
  }
  std::string Label(const std::string& objectName) const {
    auto* object = Find(objectName);
    auto* text = object ? object->GetComponentInChildren<Platform::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }
  Tessary::LevelCompletePopup* Card() const {
    return static_cast<Tessary::LevelCompletePopup*>(run->app->refs().popupManager->GetPopupById("level_complete"));
  }
  // The faintest or the strongest of the board's cells now on screen.
  float CellsAlpha(bool strongest) const {
    float result = strongest ? 0.0f : 1.0f;
    for (auto* cell : run->app->scene().FindComponents<Tessary::WordBoardCell>(false))
      if (cell->gameObject()->activeInHierarchy() && cell->gameObject()->childCount() > 0) {
        float a = FadeGroup::EffectiveAlpha(cell->gameObject());
        result = strongest ? std::max(result, a) : std::min(result, a);
      }
    return result;
  }
  std::string CoinsShown() const { return run->app->refs().coinController->ShownText(); }
  int Coins() const { return run->app->refs().gameController->Coins(); }
  int LevelNumber() { return run->State()["level"]["number"].AsInt(); }
  bool CardOpen() const { return run->app->refs().popupManager->IsPopupActive("level_complete"); }

  // Plays level 1 to its end, with its extra word when asked, and waits until the card is up.
  void SolveLevelOne(bool extra) {
    run->Do("tap PlayButton");
    run->Do("wait 1");
    if (extra) run->Do(std::string("word ") + kLevelOneExtra);
    for (const char* word : kLevelOneWords) run->Do(std::string("word ") + word);
    WaitFor([&] { return CardOpen(); });
  }
  // Steps frame by frame (at most `seconds`) until `done`, checking `each` on every frame.
  template <class Done, class Each = bool (*)()>
  void WaitFor(Done done, float seconds = 5, Each each = nullptr) {
    for (int i = 0; i < int(seconds * 60) && !done(); ++i) {
      run->driver->Step();
      if constexpr (!std::is_same_v<Each, bool (*)()>) each();
    }
    ASSERT_TRUE(done());
  }
  void Frames(float seconds, const std::function<void()>& each) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      run->driver->Step();
      each();
    }
  }
};

TEST_F(Flow, ATapOnTheCardSkipsTheCelebrationToItsEnd) {
  SolveLevelOne(true);
  run->Do("wait 0.8");
  ASSERT_TRUE(Card()->SequenceRunning());
  EXPECT_EQ(Coins(), 501);
  EXPECT_EQ(CoinsShown(), "500");

  // An empty spot on the card, below its buttons.
  run->Do("press 200 1660");
  run->Do("release 200 1660");
  EXPECT_FALSE(Card()->SequenceRunning());
  EXPECT_EQ(CoinsShown(), "501");
  EXPECT_FLOAT_EQ(Find("NextLevelButton")->rect().localScale().x, 1);
  EXPECT_EQ(Card()->gamePointsText->ShownValue(), run->State()["points"].AsInt());

  run->Do("tap NextLevelButton");
  run->Do("wait 1");
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(LevelNumber(), 2);
  EXPECT_EQ(CoinsShown(), "501");
}

TEST_F(Flow, TheBackKeyOnTheCardLeavesTheTrueBalanceOnScreen) {
  SolveLevelOne(true);
  run->Do("wait 0.8");
  run->Do("back");
  run->Do("wait 1.5");
  EXPECT_EQ(run->State()["screen"].AsString(), "pack");
  EXPECT_EQ(CoinsShown(), "501");
  run->Do("tap Category_0_0");
  run->Do("wait 1");
  run->Do("tap Level_2");
  run->Do("wait 1.5");
  EXPECT_EQ(LevelNumber(), 2);
  EXPECT_EQ(CoinsShown(), "501");
}

// While the card shows, the cleared game screen stays cleared (the extra-words counter too);
// VIEW BOARD leaves the finished board with its title and a way on, which plays the next level.
TEST_F(Flow, ViewBoardLeavesTheFinishedBoardWithItsTitleAndANextLevelButton) {
  SolveLevelOne(true);
  float counter = 0;
  Frames(6, [&] { counter = std::max(counter, Alpha("ExtraWordsButton")); });
  EXPECT_LT(counter, 0.02f) << "the extra-words counter came back during the card";

  run->Do("tap StayButton");
  run->Do("wait 1");
  EXPECT_FALSE(CardOpen());
  EXPECT_EQ(run->State()["screen"].AsString(), "game");
  EXPECT_NEAR(Alpha("GameGroup"), 1, 1e-3) << "the level's title stayed faded out";
  EXPECT_NEAR(CellsAlpha(false), 1, 1e-3);
  ASSERT_NE(Find("BoardNextLevelButton"), nullptr);
  EXPECT_NEAR(Alpha("BoardNextLevelButton"), 1, 1e-3);
  EXPECT_EQ(Label("BoardNextLevelButton"), "LEVEL 2");
  EXPECT_LT(Alpha("ExtraWordsButton"), 0.02f);

  run->Do("tap BoardNextLevelButton");
  run->Do("wait 1");
  EXPECT_EQ(LevelNumber(), 2);
  EXPECT_EQ(Find("BoardNextLevelButton"), nullptr);
  EXPECT_NEAR(Alpha("WheelArea"), 1, 1e-3);
  EXPECT_NEAR(Alpha("HintButton"), 1, 1e-3);
}

// Leaving a level: each utility button's icon goes with its disc, and the next level's wheel
// and board wait for the card to have faded.
TEST_F(Flow, TheGameScreenClearsAndComesBackInStep) {
  run->Do("tap PlayButton");
  run->Do("wait 1");
  for (const char* word : kLevelOneWords) run->Do(std::string("word ") + word);
  std::vector<std::string> early;
  WaitFor(
      [&] { return CardOpen(); }, 5,
      [&] {
        for (const char* name : {"HintButton", "PickButton", "MultiHintButton", "MultiPickButton", "GetCoinsButton"}) {
          auto* button = Find(name);
          if (button && FadeGroup::EffectiveAlpha(button) > 0.9f &&
              FadeGroup::EffectiveAlpha(button->FindChild("Icon")) < 0.5f)
            early.push_back(name);
        }
      });
  EXPECT_TRUE(early.empty()) << "an icon vanished before its disc: " << early.front();

  run->Do("wait 5");
  run->Do("tap NextLevelButton");
  Platform::GameObject* card = Card()->gameObject();
  float wheelOverCard = 0, cellsOverCard = 0;
  Frames(0.6f, [&] {
    if (!card->activeInHierarchy() || FadeGroup::EffectiveAlpha(card) < 0.1f) return;
    wheelOverCard = std::max(wheelOverCard, Alpha("WheelArea"));
    cellsOverCard = std::max(cellsOverCard, CellsAlpha(true));
  });
  EXPECT_LT(wheelOverCard, 0.05f);
  EXPECT_LT(cellsOverCard, 0.05f);
  run->Do("wait 0.5");
  EXPECT_EQ(LevelNumber(), 2);
  EXPECT_NEAR(Alpha("WheelArea"), 1, 1e-3);
  EXPECT_NEAR(CellsAlpha(false), 1, 1e-3);
}

// Christmas Day 2025 is the 359th day: the daily puzzle of that day.
TEST_F(Flow, TheDailyPuzzleGoesByItsNameAndDateAndOpensSolvedOnceDone) {
  run.reset();
  Platform::Clock::SetFakeUtcOffset(0);
  Platform::Clock::SetFakeNow(1766664000000);  // 2025-12-25 12:00 UTC
  run = std::make_unique<GameRun>(dataDir);
  run->Do("wait 0.5");
  EXPECT_EQ(Label("DailyButton"), "DAILY PUZZLE");
  run->Do("tap DailyButton");
  run->Do("wait 1");
  auto state = run->State();
  ASSERT_EQ(state["screen"].AsString(), "game");
  EXPECT_EQ(Label("LevelTitle"), "Daily Puzzle");
  EXPECT_EQ(Label("LevelSubTitle"), "December 25, 2025");

  for (const auto& word : state["level"]["words"].AsArray()) run->Do("word " + word.AsString());
  WaitFor([&] { return CardOpen(); });
  run->Do("wait 1");
  auto* card = Card();
  EXPECT_EQ(card->packNameText->text(), "Daily Puzzle");
  EXPECT_EQ(card->packSubNameText->text(), "December 25, 2025");
  EXPECT_EQ(card->levelText->text(), "PUZZLE COMPLETED");
  EXPECT_FALSE(card->categoryProgressContainer->activeSelf());
  EXPECT_EQ(card->nextLevelButtonText->text(), "HOME");

  run->Do("wait 4");
  run->Do("tap NextLevelButton");
  run->Do("wait 1");
  EXPECT_EQ(run->State()["screen"].AsString(), "main");
  EXPECT_EQ(Label("DailyButton"), "SOLVED TODAY");

  run->Do("tap DailyButton");
  run->Do("wait 1");
  ASSERT_EQ(run->State()["screen"].AsString(), "game");
  EXPECT_EQ(Label("LevelTitle"), "Daily Puzzle");
  int cells = 0, found = 0;
  for (auto* cell : run->app->scene().FindComponents<Tessary::WordBoardCell>(false)) {
    if (!cell->gameObject()->activeInHierarchy()) continue;
    ++cells;
    found += cell->CurrentState() == Tessary::WordBoardCell::State::Found;
  }
  EXPECT_GT(cells, 0);
  EXPECT_EQ(found, cells) << "the solved puzzle opened with an empty board";
  EXPECT_LT(Alpha("WheelArea"), 0.05f);
  EXPECT_EQ(Label("BoardNextLevelButton"), "HOME");
  run->Do("tap BoardNextLevelButton");
  run->Do("wait 1");
  EXPECT_EQ(run->State()["screen"].AsString(), "main");
}

// Every pack's longest level title and every category's name, drawn in the top bar, stays
// between the back button and the coin display.
TEST_F(Flow, TitlesFitBetweenTheBackButtonAndTheCoins) {
  const auto& refs = run->app->refs();
  auto rightOf = [&](const char* name) {
    Platform::Vec2 c[4];
    Find(name)->rect().WorldCorners(c);
    return c[2].x;
  };
  auto leftOf = [&](const char* name) {
    Platform::Vec2 c[4];
    Find(name)->rect().WorldCorners(c);
    return c[0].x;
  };
  const float left = rightOf("BackButton"), right = leftOf("CoinDisplay");
  auto check = [&](Platform::Text* label, const std::string& text) {
    label->SetText(text);
    Platform::TextLines lines;
    float width = label->wrap ? label->rectTransform().Size().x : 0;
    Platform::Text::LayOut(text, label->ResolvedFontSize(), label->richText, width, label->font, label->bold, lines);
    float drawn = Platform::Text::LinesWidth(lines, label->font, label->bold);
    Platform::Vec2 c[4];
    label->rectTransform().WorldCorners(c);
    float centre = (c[0].x + c[2].x) / 2;
    EXPECT_GE(centre - drawn / 2, left) << text;
    EXPECT_LE(centre + drawn / 2, right) << text;
  };
  for (auto& pack : refs.gameController->PackInfos()) {
    if (pack.packName.empty() || pack.categoryInfos.empty() || pack.categoryInfos.back().LevelDatas.empty()) continue;
    check(refs.topBarLevelText,
          pack.packName + " " + std::to_string(pack.categoryInfos.back().LevelDatas.back()->GameLevelNumber));
    check(refs.topBarSubLevelText, pack.subName);
    for (auto& category : pack.categoryInfos) check(refs.topBarCategoryText, category.displayName);
  }
}

}  // namespace

}  // namespace QuillTest
