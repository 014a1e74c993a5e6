// The letter wheel as the shipped game screen builds it: taps, the keyboard and the nudge go
// through the real scene, so a hit area or a label that does not catch the pointer shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "e2e/GameFixture.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

using namespace QuillTest;
using Platform::Vec2;

namespace {

// Level 1 of the shipped catalogue: letters O, T and P; words POT and TOP.
struct LevelOne {
  GameRun run;
  Tessary::LetterWheel* wheel = nullptr;

  explicit LevelOne(const std::string& name) : run(FreshDataDir(name)) {
    run.Do("tap PlayButton");
    run.Do("wait 1");
    run.Do("tap TutorialCloseButton");  // level 1 opens its lesson first
    wheel = run.app->refs().letterWheel;
  }

  Vec2 Letter(char label) {
    for (auto* letter : wheel->letterUIs)
      if (letter->letterText->text() == std::string(1, label))
        return Platform::HeadlessDriver::CentreOf(*letter->gameObject());
    ADD_FAILURE() << "no letter " << label;
    return {};
  }
  Vec2 WheelCentre() { return Platform::HeadlessDriver::CentreOf(*wheel->gameObject()); }
  void Tap(Vec2 p) {
    run.driver->Tap(p);
    run.driver->Step();
  }
  size_t Found() { return run.State()["level"]["found"].AsArray().size(); }
};

}  // namespace

TEST(GameScreenWheel, TapsTypeAWordThatATapOnTheDiscKeepsAndATapBesideItSubmits) {
  LevelOne game("wheel-taps");
  ASSERT_EQ(game.run.State()["level"]["letters"].AsString(), "OTP");

  game.Tap(game.Letter('T'));
  game.Tap(game.Letter('O'));
  EXPECT_EQ(game.wheel->GetSelectedWord(), "TO");
  EXPECT_TRUE(game.wheel->tapTyping);

  // Below the centre, between the two lower letters: still the wheel's disc.
  game.Tap(game.WheelCentre() + Vec2{0, 260});
  EXPECT_EQ(game.wheel->GetSelectedWord(), "TO");
  EXPECT_TRUE(game.wheel->tapTyping);

  // Below the disc: the typed word goes to judgement (TO is no word of this level).
  game.Tap(game.WheelCentre() + Vec2{0, 410});
  EXPECT_EQ(game.wheel->GetSelectedWord(), "");
  EXPECT_EQ(game.Found(), 0u);

  // Tapping every letter submits on the last one.
  game.run.Do("wait 1");
  for (char c : std::string("TOP")) game.Tap(game.Letter(c));
  EXPECT_EQ(game.wheel->GetSelectedWord(), "");
  EXPECT_EQ(game.Found(), 1u);
}

TEST(GameScreenWheel, KeyboardTypesBacksUpAndSubmits) {
  LevelOne game("wheel-keys");
  game.run.Do("type POX");  // X is not on the wheel
  EXPECT_EQ(game.wheel->GetSelectedWord(), "PO");
  game.run.Do("key BackSpace");
  game.run.Do("type OT");
  EXPECT_EQ(game.wheel->GetSelectedWord(), "POT");
  game.run.Do("key Return");
  EXPECT_EQ(game.wheel->GetSelectedWord(), "");
  EXPECT_EQ(game.Found(), 1u);
}

TEST(GameScreenWheel, TappingTheWheelCountsAsPlayForTheNudge) {
  LevelOne game("wheel-nudge");
  Tessary::GameController* gc = Tessary::GameController::Instance();
  ASSERT_NE(gc, nullptr);
  game.Tap(game.Letter('T'));
  game.run.Do("wait 20");
  // A tap while typing adds a letter without a line to the finger; it must still count.
  game.Tap(game.Letter('O'));
  EXPECT_EQ(game.wheel->GetSelectedWord(), "TO");
  EXPECT_LT(gc->_inactiveTime, 1.0f);
}

TEST(GameScreenWheel, TheNudgedHintButtonStaysBesideTheWheel) {
  LevelOne game("wheel-nudge-place");
  Tessary::GameController* gc = Tessary::GameController::Instance();
  ASSERT_NE(gc, nullptr);
  ASSERT_NE(gc->hintButton, nullptr);
  Vec2 rest = Platform::HeadlessDriver::CentreOf(*gc->hintButton);
  float halfButton = gc->hintButton->rect().Size().x / 2;
  float lettersLeft = game.WheelCentre().x;
  for (auto* letter : game.wheel->letterUIs)
    lettersLeft = std::min(lettersLeft, Platform::HeadlessDriver::CentreOf(*letter->gameObject()).x -
                                            letter->RectT().Size().x * letter->RectT().localScale().x / 2);

  gc->_inactiveTime = 40;
  gc->_wiggleCooldown = 20;
  float furthest = 0;
  for (int i = 0; i < 40; i++) {
    game.run.driver->Step();
    Vec2 at = Platform::HeadlessDriver::CentreOf(*gc->hintButton);
    furthest = std::max(furthest, std::abs(at.x - rest.x));
    EXPECT_LT(at.x + halfButton, lettersLeft) << "frame " << i;
  }
  EXPECT_GT(furthest, 5.0f) << "the button was nudged";
  EXPECT_NEAR(Platform::HeadlessDriver::CentreOf(*gc->hintButton).x, rest.x, 0.01f);

  // Presses on the letters still reach the wheel.
  game.run.driver->Press(game.Letter('T'));
  game.run.driver->Step();
  EXPECT_EQ(game.wheel->GetSelectedWord(), "T");
  game.run.driver->Release(game.Letter('T'));
  game.run.driver->Step();
}
