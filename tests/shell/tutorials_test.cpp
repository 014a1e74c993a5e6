// The lessons and the help mode in the shipped scene, played through its own input on the
// virtual clock: what they lift, where it goes back, the hand's timing, and what help mode
// explains instead of doing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Theme.h"
#include "board/FernwickUILine.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "e2e/GameFixture.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "services/Analytics.h"
#include "shell/FirstLevelTutorial.h"
#include "shell/HelpPopup.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/UtilitiesTutorial.h"
#include "support/UJellyAnimator.h"

namespace QuillTest {

namespace {

using Platform::GameObject;
using Platform::Vec2;

struct Place {
  GameObject* parent;
  int index;
  bool operator==(const Place&) const = default;
};

Place PlaceOf(GameObject* o) { return {o->parent(), o->SiblingIndex()}; }

int Completions(const std::string& identifier) {
  int n = 0;
  for (const auto& e : Analytics::History())
    if (e.name == "tutorialCompleted")
      if (auto* v = e.Find("identifier"); v && std::get<std::string>(*v) == identifier) n++;
  return n;
}

class Tutorials : public ::testing::Test {
 protected:
  Tutorials() : dataDir_(FreshDataDir("tutorials")), run(dataDir_) { Analytics::ClearHistory(); }
  ~Tutorials() override { std::filesystem::remove_all(dataDir_); }

  Tessary::GameController& gc() { return *run.app->refs().gameController; }
  Fernwick::PopupManager& popups() { return *run.app->refs().popupManager; }
  GameObject* Object(const std::string& name) { return run.app->FindActive(name); }
  // Starts the level with this number (1-based, first pack and category) on the game screen.
  void StartLevel(int number) {
    gc().StartLevel(0, 0, number - 1);
    run.app->refs().screenManager->Show("game");
    run.Do("wait 0.5");
  }
  void Play() {
    run.Do("tap PlayButton");
    run.Do("wait 0.1");
  }

  std::string dataDir_;
  GameRun run;
};

}  // namespace

TEST_F(Tutorials, LevelOneOpensTheLessonEveryTimeAndClosingItPutsEverythingBack) {
  GameObject* wheel = run.app->refs().wheelArea;
  GameObject* board = gc().grid;
  const Place wheelHome = PlaceOf(wheel), boardHome = PlaceOf(board);
  Play();
  ASSERT_TRUE(popups().IsPopupActive("first_level_tutorial"));
  auto* lesson = FirstLevelTutorial::instance;
  ASSERT_TRUE(lesson && lesson->isOpen);
  EXPECT_TRUE(wheel->IsChildOf(lesson->gameObject()));
  EXPECT_TRUE(board->IsChildOf(lesson->gameObject()));
  // The second word's own tiles are dimmed; the shared tile and the first word's stay light.
  ASSERT_EQ(lesson->_firstTiles.size(), 3u);
  ASSERT_EQ(lesson->_secondTiles.size(), 3u);
  int dimmed = 0;
  for (auto* tile : lesson->_secondTiles) dimmed += tile->color() == lesson->dimColor;
  EXPECT_EQ(dimmed, 2);

  run.Do("tap TutorialCloseButton");
  EXPECT_FALSE(popups().IsPopupActive("first_level_tutorial"));
  EXPECT_FALSE(lesson->isOpen);
  EXPECT_EQ(PlaceOf(wheel), wheelHome);
  EXPECT_EQ(PlaceOf(board), boardHome);
  for (auto* tiles : {&lesson->_firstTiles, &lesson->_secondTiles})
    for (auto* tile : *tiles) EXPECT_EQ(tile->color(), Quill::Theme::CellFace());
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("first_level_tutorial", 0), 1);
  EXPECT_EQ(Completions("firstLevelTutorial"), 1);

  // Level 1 again, although the lesson was completed: it opens again and reports again.
  StartLevel(1);
  EXPECT_TRUE(popups().IsPopupActive("first_level_tutorial"));
  EXPECT_TRUE(wheel->IsChildOf(lesson->gameObject()));
  run.Do("back");
  EXPECT_EQ(PlaceOf(wheel), wheelHome);
  EXPECT_EQ(Completions("firstLevelTutorial"), 2);
}

TEST_F(Tutorials, TheHandJumpsToTheFirstLetterThenGlidesOneSecondToEachNext) {
  Play();
  auto* lesson = FirstLevelTutorial::instance;
  ASSERT_TRUE(lesson && lesson->isOpen);
  const std::vector<Vec2> letters = lesson->points;
  ASSERT_EQ(letters.size(), 3u);
  auto tip = [&] { return lesson->pointerPoint->rect().Position(); };
  auto near = [](Vec2 a, Vec2 b) { return Vec2::Distance(a, b) < 8.0f; };
  // Checked a few frames before and after each arrival (the tap and wait above ran 0.1 s):
  // (seconds to run, letter the fingertip is at, points in the drawn path).
  struct Step {
    float run;
    int letter;
    size_t path;
  };
  const Step steps[] = {
      {0.85f, 1, 2},  // about to reach the second letter: one line growing from the first
      {0.1f, 1, 3},   // reached it: the second line starts there
      {0.9f, 2, 3},   // about to reach the third
      {0.1f, 0, 2},   // reached it, and the trace started again at the first letter
      {0.9f, 1, 2},   // and glides on as before
  };
  for (const Step& s : steps) {
    run.driver->Advance(s.run);
    EXPECT_TRUE(near(tip(), letters[s.letter]))
        << "after " << run.driver->Elapsed() << " s, expected at letter " << s.letter;
    EXPECT_EQ(lesson->pos.size(), s.path);
  }
  // Half way to the third letter: the first line is whole, the second ends at the fingertip.
  run.driver->Advance(0.5f);
  EXPECT_FALSE(near(tip(), letters[1]));
  EXPECT_FALSE(near(tip(), letters[2]));
  ASSERT_EQ(lesson->pos.size(), 3u);
  EXPECT_TRUE(near(lesson->pos[0], letters[0]));
  EXPECT_TRUE(near(lesson->pos[1], letters[1]));
  EXPECT_EQ(lesson->pos[2], tip());
}

TEST_F(Tutorials, TheFirstWordMovesTheLessonOnAndTheSecondEndsIt) {
  Play();
  auto* lesson = FirstLevelTutorial::instance;
  ASSERT_TRUE(lesson && lesson->isOpen);
  // Typed on a keyboard: the lesson holds the wheel, so it does not block the keys.
  run.Do("type TOP");
  run.Do("key Return");
  EXPECT_EQ(run.State()["level"]["found"].AsArray().size(), 1u);
  EXPECT_TRUE(lesson->isOpen);
  EXPECT_FALSE(lesson->firstTooltip->activeSelf());
  EXPECT_TRUE(lesson->secondTooltip->activeSelf());
  std::string traced;
  for (Vec2 p : lesson->points)
    for (auto* letter : run.app->refs().letterWheel->letterUIs) {
      Vec2 at = letter->letterText->rectTransform().Position() + lesson->pointOffset;
      if (Vec2::Distance(at, p) < 1) traced += letter->letterText->text();
    }
  EXPECT_EQ(traced, "POT");
  int dimmed = 0;
  for (auto* tile : lesson->_firstTiles) dimmed += tile->color() == lesson->dimColor;
  EXPECT_EQ(dimmed, 2);

  run.Do("word POT");
  EXPECT_FALSE(popups().IsPopupActive("first_level_tutorial"));
  EXPECT_EQ(Completions("firstLevelTutorial"), 1);
}

TEST_F(Tutorials, LevelThreeLiftsHintAndShuffleUntilOneIsUsed) {
  GameObject* hint = gc().hintButton;
  GameObject* shuffle = Object("ShuffleButton");
  const Place hintHome = PlaceOf(hint), shuffleHome = PlaceOf(shuffle);
  for (const char* use : {"tap HintButton", "tap ShuffleButton", "tap TutorialCloseButton"}) {
    SCOPED_TRACE(use);
    StartLevel(3);
    ASSERT_TRUE(popups().IsPopupActive("utilities_tutorial"));
    auto* lesson = UtilitiesTutorial::instance;
    EXPECT_TRUE(hint->IsChildOf(lesson->gameObject()));
    EXPECT_TRUE(shuffle->IsChildOf(lesson->gameObject()));
    run.Do(use);
    EXPECT_FALSE(popups().IsPopupActive("utilities_tutorial"));
    EXPECT_EQ(PlaceOf(hint), hintHome);
    EXPECT_EQ(PlaceOf(shuffle), shuffleHome);
    run.Do("wait 0.5");
  }
  EXPECT_EQ(Completions("utilitiesTutorial"), 3);
  EXPECT_EQ(Platform::KeyValueStore::Instance().GetInt("utilities_tutorial", 0), 1);
}

TEST_F(Tutorials, HelpModeExplainsTheHintWithAGlowAndUsesNone) {
  StartLevel(2);
  const int hints = gc().StoredHints(), coins = gc().Coins();
  run.Do("tap HelpButton");
  ASSERT_TRUE(popups().IsPopupActive("help"));
  EXPECT_TRUE(gc().helpMode);
  auto* help = HelpPopup::instance;
  EXPECT_EQ(help->tooltip->text(), HelpPopup::kIntroText);
  run.Do("tap HintButton");
  EXPECT_NE(help->tooltip->text().find("Reveals one letter"), std::string::npos);
  EXPECT_EQ(gc().StoredHints(), hints);
  EXPECT_EQ(gc().Coins(), coins);
  ASSERT_TRUE(help->particles->activeInHierarchy());
  Vec2 corners[4];
  gc().hintButton->rect().WorldCorners(corners);
  EXPECT_LT(Vec2::Distance(help->particles->rect().Position(), (corners[0] + corners[2]) * 0.5f), 1.0f);
  // The store's toggle explains itself too, and opens nothing.
  run.Do("tap StoreButton");
  EXPECT_NE(help->tooltip->text().find("Store"), std::string::npos);
  EXPECT_FALSE(popups().IsPopupActive("store"));
}

TEST_F(Tutorials, ClosingHelpPutsEveryButtonBackAndEndsHelpMode) {
  StartLevel(2);
  auto* help = HelpPopup::instance;
  ASSERT_TRUE(help);
  ASSERT_EQ(help->toPull.size(), 9u);
  std::map<GameObject*, Place> home;
  for (const auto& row : help->toPull) home[row.trans] = PlaceOf(row.trans);
  // Closed by its own switch, by its button, and by the back key.
  for (const char* close : {"tap HelpButton", "tap HelpCloseButton", "back"}) {
    SCOPED_TRACE(close);
    run.Do("tap HelpButton");
    for (const auto& row : help->toPull) EXPECT_TRUE(row.trans->IsChildOf(help->gameObject())) << row.id;
    run.Do("tap MultiPickButton");
    run.Do(close);
    EXPECT_FALSE(popups().IsPopupActive("help"));
    EXPECT_FALSE(gc().helpMode);
    run.Do("wait 0.3");
    for (const auto& row : help->toPull) {
      EXPECT_EQ(PlaceOf(row.trans), home[row.trans]) << row.id;
      EXPECT_EQ(row.trans->GetComponent<UJellyAnimator>(), nullptr) << row.id;
      EXPECT_EQ(row.trans->rect().localScale().x, 1.0f) << row.id;
    }
  }
  // Help mode is over: the hint works again.
  const int hints = gc().StoredHints();
  run.Do("tap HintButton");
  EXPECT_EQ(gc().StoredHints(), hints - 1);
}

TEST_F(Tutorials, AnUnknownTooltipIdChangesNothing) {
  StartLevel(2);
  run.Do("tap HelpButton");
  auto* help = HelpPopup::instance;
  Platform::LogCapture log;
  EXPECT_FALSE(help->SetTooltipText("teleport"));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "teleport"));
  EXPECT_EQ(help->tooltip->text(), HelpPopup::kIntroText);
  EXPECT_FALSE(help->particles->activeSelf());
}

TEST_F(Tutorials, EveryPopupTheGameOpensByItselfExists) {
  for (const char* id : {"help", "first_level_tutorial", "utilities_tutorial", "wiggle-tooltip", "ad_notice"})
    EXPECT_NE(popups().GetPopupById(id), nullptr) << id;
  Platform::LogCapture log;
  for (int number : {1, 3, 10}) StartLevel(number);
  EXPECT_FALSE(log.Contains("does not exist"));
}

}  // namespace QuillTest
