// The letter wheel driven like a player: pointer events through the event system, the
// keyboard, focus loss; plus its letter positions and shuffle.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "platform/Random.h"

using namespace QuillTest;
using Platform::Vec2;
using Strings = std::vector<std::string>;

namespace {

// Each test starts level 0-0-0 on a fresh temporary folder, sends presses, drags or keys through
// the scene, and then reads the wheel's selection, the words it submitted and the letter sounds it
// played. Pointer positions are scene coordinates around this centre, while letter and line points
// are relative to it. The two position tests at the end skip the fixture and drive the wheel
// directly. Time passes only through Tick and Frames, so an animation has to be stepped to its end
// before its result is read.
constexpr Vec2 kCentre{540, 576};

class WheelInput : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.controller->StartLevel(0, 0, 0);  // letters OPTS; words TO, OPT, TOP
    game.scene.Tick(1 / 60.f);
    // The tests compare exact sound lists, so they count from here and not from the start of the
    // level.
    game.NewSounds();
  }
  // Must stay above the game: the scene is built from the folder, and members are destroyed in
  // reverse order.
  TempDataDir dir;
  PuzzleScene game{dir};
};

}  // namespace

// Returning to the previous letter removes the last one: O-P-T, then P gives OP, then O gives O.
// The number in a sound is the selection's size, counted before the removal for the -rev ones, so
// T arrives with lttr3 and leaves with lttr3-rev.
TEST_F(WheelInput, DragOverLettersAndBackUndoesThemOneByOne) {
  Vec2 o = game.LetterAt("O"), p = game.LetterAt("P"), t = game.LetterAt("T");
  game.Down(o);
  game.DragTo(o, p);
  game.DragTo(p, t);
  EXPECT_EQ(game.wheel->GetSelectedWord(), "OPT");
  game.DragTo(t, p);
  EXPECT_EQ(game.wheel->GetSelectedWord(), "OP");
  game.DragTo(p, o);
  EXPECT_EQ(game.wheel->GetSelectedWord(), "O");
  // Moving off the only letter and back does not deselect it in path mode.
  game.DragTo(o, kCentre);
  game.DragTo(kCentre, o);
  EXPECT_EQ(game.wheel->GetSelectedWord(), "O");
  game.Up(o);

  EXPECT_EQ(game.LetterSounds(), (Strings{"lttr1", "lttr2", "lttr3", "lttr3-rev", "lttr2-rev", "lttr1-rev"}));
  EXPECT_EQ(game.submitted, (Strings{"O"}));
  EXPECT_EQ(game.wheel->state, Tessary::LetterWheel::State::Idle);
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
}

// Release ends a drag and submits its word once. TO is one of the level's words, so the controller
// must also have marked it as found in the level's save data.
TEST_F(WheelInput, DragSubmitsOnReleaseAndTheControllerJudgesIt) {
  Vec2 t = game.LetterAt("T"), o = game.LetterAt("O");
  game.Down(t);
  game.DragTo(t, o);
  game.Up(o);
  EXPECT_EQ(game.submitted, (Strings{"TO"}));
  EXPECT_TRUE(game.controller->CurrentActiveLevel()->levelSaveData->HasFoundWord("TO"));
  EXPECT_FALSE(game.wheel->tapTyping);
}

// A tap is a press and release on one letter: it leaves the letter selected and turns tapTyping
// on, where the release of a drag would submit. The word therefore grows over several taps until
// something else ends it.
TEST_F(WheelInput, TapsTypeLettersAndATapOffTheWheelSubmits) {
  game.Tap(game.LetterAt("O"));
  EXPECT_TRUE(game.wheel->tapTyping);
  EXPECT_EQ(game.wheel->GetSelectedWord(), "O");
  EXPECT_TRUE(game.submitted.empty());

  game.Tap(game.LetterAt("P"));
  game.Tap(game.LetterAt("T"));
  EXPECT_EQ(game.wheel->GetSelectedWord(), "OPT");
  EXPECT_TRUE(game.submitted.empty());
  EXPECT_TRUE(game.wheel->notificationArrow == nullptr || game.wheel->notificationArrow->activeSelf());

  // Inside the wheel's area but off the disc and the letters.
  game.Tap(kCentre + Vec2{280, 280});
  EXPECT_EQ(game.submitted, (Strings{"OPT"}));
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
}

// Tap typing differs here from a drag, where coming back to the only letter changes nothing. S is
// not a word of the level, but it is still submitted: the wheel does not judge words.
TEST_F(WheelInput, TappingTheOnlyTypedLetterAgainSubmitsIt) {
  game.Tap(game.LetterAt("S"));
  ASSERT_TRUE(game.wheel->tapTyping);
  game.Tap(game.LetterAt("S"));
  EXPECT_EQ(game.submitted, (Strings{"S"}));
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
}

// With all four letters selected nothing can be added, so the fourth tap submits by itself,
// without a tap off the wheel.
TEST_F(WheelInput, TypingTheLastLetterSubmits) {
  for (const char* l : {"S", "T", "O"}) game.Tap(game.LetterAt(l));
  EXPECT_TRUE(game.submitted.empty());
  game.Tap(game.LetterAt("P"));
  EXPECT_EQ(game.submitted, (Strings{"STOP"}));
}

// Finger 1 goes down first, away from the letters, so the press on O arrives as the second touch.
// Neither release may submit anything afterwards.
TEST_F(WheelInput, APressWithTwoFingersIsIgnored) {
  game.Down({100, 100}, 1);  // another finger already on the screen
  game.Down(game.LetterAt("O"), 0);
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
  EXPECT_EQ(game.wheel->state, Tessary::LetterWheel::State::Idle);
  game.Up(game.LetterAt("O"), 0);
  game.Up({100, 100}, 1);
  EXPECT_TRUE(game.submitted.empty());
  EXPECT_TRUE(game.LetterSounds().empty());
}

// Losing focus ends the drag as a release would. The real release still comes later and must not
// submit a second time, hence the count of 1 at the end.
TEST_F(WheelInput, FocusLossMidDragSubmitsThePartialWord) {
  Vec2 o = game.LetterAt("O"), p = game.LetterAt("P");
  game.Down(o);
  game.DragTo(o, p);
  game.scene.SendFocus(false);
  EXPECT_EQ(game.submitted, (Strings{"OP"}));
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
  game.Up(p);
  EXPECT_EQ(game.submitted.size(), 1u);
}

// levelActive holds back both ways in, pointer and keyboard, so each is tried.
TEST_F(WheelInput, NoInputWhileTheLevelIsInactive) {
  game.controller->levelActive = false;
  game.Tap(game.LetterAt("O"));
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
  game.Type("o");
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
}

TEST_F(WheelInput, LineFollowsTheFingerOnlyBeyondTheThresholdAndNotAtFullSelection) {
  Vec2 o = game.LetterAt("O");
  game.Down(o);
  game.Move(o + (kCentre - o).Normalized() * 50);  // still within 105 of O
  EXPECT_EQ(game.line->linePoints.size(), 1u);
  game.Move(kCentre);  // 300 from O
  ASSERT_EQ(game.line->linePoints.size(), 2u);
  // Line points are relative to the wheel's centre, so a finger at the centre gives (0, 0).
  EXPECT_NEAR(game.line->linePoints[1].x, 0, 1e-3);
  EXPECT_NEAR(game.line->linePoints[1].y, 0, 1e-3);

  // Each drag starts from the letter selected last, which adds P, T and S to the O already held.
  for (const char* l : {"P", "T", "S"})
    game.DragTo(game.wheel->selectedLetterUIs.back()->RectT().Position(), game.LetterAt(l));
  ASSERT_TRUE(game.wheel->IsMaxLettersSelected());
  // The same move gave an extra point when only O was selected. Now there are four points for four
  // letters and none for the finger, since no letter is left to connect.
  game.Move(kCentre);
  EXPECT_EQ(game.line->linePoints.size(), 4u);
  game.Up(kCentre);
  EXPECT_TRUE(game.line->linePoints.empty());
}

// Keys match letters in either case. P and O play lttr1 and lttr2, BackSpace takes O away with
// lttr2-rev, and T becomes the second letter, so lttr2 plays again. The unknown x and Return add
// no sound.
TEST_F(WheelInput, KeyboardUsesTheSameSelection) {
  game.Type("p");
  game.Type("O");
  game.Key("BackSpace");
  game.Type("t");
  game.Type("x");  // no such letter
  EXPECT_EQ(game.wheel->GetSelectedWord(), "PT");
  game.Key("Return");
  EXPECT_EQ(game.submitted, (Strings{"PT"}));
  EXPECT_EQ(game.LetterSounds(), (Strings{"lttr1", "lttr2", "lttr2-rev", "lttr2"}));

  // A letter that appears once is not selected twice.
  game.Type("oo");
  EXPECT_EQ(game.wheel->GetSelectedWord(), "O");
  game.Key("Return");

  std::vector<Vec2> before;
  for (auto* l : game.wheel->letterUIs) before.push_back(l->RectT().anchoredPosition());
  game.Key("space");
  game.Frames(0.4f);
  // Only the first letter is compared, so this relies on a shuffle never leaving that letter in
  // its place.
  EXPECT_NE(game.wheel->letterUIs[0]->RectT().anchoredPosition(), before[0]);
}

TEST_F(WheelInput, ShuffleAnimatesAndBlocksInputMeanwhile) {
  Tessary::LetterUI* first = game.wheel->letterUIs[0];
  Vec2 start = first->RectT().anchoredPosition();
  game.wheel->Scramble();
  EXPECT_TRUE(game.wheel->isAnimatingLetters);
  game.Tap(game.LetterAt("O"));
  EXPECT_TRUE(game.wheel->selectedLetterUIs.empty());
  game.Frames(0.35f);
  EXPECT_FALSE(game.wheel->isAnimatingLetters);
  EXPECT_GT(Vec2::Distance(first->RectT().anchoredPosition(), start), 1.0f);
  // Every letter sits on one of the four places.
  for (auto* l : game.wheel->letterUIs) {
    Vec2 a = l->RectT().anchoredPosition();
    // Length 300 alone would accept any point on the circle. The sum of the coordinates narrows it
    // to the axes: (0, 300) sums to 300, while a diagonal (212, 212) sums to 424 and fails.
    EXPECT_NEAR(a.Length(), 300, 0.5f);
    EXPECT_NEAR(std::fmod(std::fabs(a.x) + std::fabs(a.y), 300.0f), 0, 0.5f);
  }
  auto* event = LastEvent("utilityUsed");
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(std::get<std::string>(*event->Find("utilityType")), "Shuffle");
}

// In help mode Scramble returns with the letters exactly where they were and leaves the name of
// its tooltip as the last one requested.
TEST_F(WheelInput, ShuffleInHelpModeOnlyShowsItsTooltip) {
  game.controller->helpMode = true;
  Vec2 start = game.wheel->letterUIs[0]->RectT().anchoredPosition();
  game.wheel->Scramble();
  EXPECT_FALSE(game.wheel->isAnimatingLetters);
  EXPECT_EQ(game.wheel->letterUIs[0]->RectT().anchoredPosition(), start);
  EXPECT_EQ(Tessary::HelpRequests::LastTooltip(), "shuffle");
}

TEST(WheelPositions, EvenlyCounterClockwiseFromTheTop) {
  TempDataDir dir;
  PuzzleScene game(dir);
  game.scene.Tick(1 / 60.f);
  auto one = game.wheel->GetLetterPositions(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].x, 0, 1e-3);
  EXPECT_NEAR(one[0].y, 300, 1e-3);
  auto four = game.wheel->GetLetterPositions(4);
  // Letter i of n sits at 90 + i * 360 / n degrees on a circle of radius 300, with y pointing up.
  // For n = 4, letter 1 is at 180 degrees, which is (-300, 0), to the left.
  Vec2 expected[] = {{0, 300}, {-300, 0}, {0, -300}, {300, 0}};
  for (int i = 0; i < 4; i++) {
    EXPECT_NEAR(four[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(four[i].y, expected[i].y, 1e-3) << i;
  }
  EXPECT_TRUE(game.wheel->GetLetterPositions(0).empty());
}

TEST(WheelPositions, ATwoLetterShuffleAlwaysExchangesTheLetters) {
  TempDataDir dir;
  PuzzleScene game(dir);
  game.scene.Tick(1 / 60.f);
  // No level is started through the controller here, so the test prepares the wheel and hands it a
  // level itself.
  game.wheel->Initialize();
  Tessary::ActiveLevel level;
  level.levelData = std::make_shared<Tessary::LevelData>(R"({"id":"two","type":1,"letters":"AB","words":[]})");
  game.wheel->Setup(level);
  ASSERT_EQ(game.wheel->letterUIs.size(), 2u);
  // The shuffle is random, so one exchange could be luck; twenty in a row show that the order
  // never stays the same.
  for (int i = 0; i < 20; i++) {
    Vec2 a = game.wheel->letterUIs[0]->RectT().anchoredPosition();
    game.wheel->Scramble(false);
    Vec2 b = game.wheel->letterUIs[0]->RectT().anchoredPosition();
    // Two letters sit at (0, 300) and (0, -300), so an exchange moves each by 600. The new place
    // is read before any frame has passed.
    EXPECT_NEAR(Vec2::Distance(a, b), 600, 1e-2);
    game.Frames(0.35f);
  }

  level.levelData = std::make_shared<Tessary::LevelData>(R"({"id":"one","type":1,"letters":"A","words":[]})");
  // A second Setup replaces the letters of the first, leaving one letter at the top.
  game.wheel->Setup(level);
  ASSERT_EQ(game.wheel->letterUIs.size(), 1u);
  EXPECT_NEAR(game.wheel->letterUIs[0]->RectT().anchoredPosition().y, 300, 1e-3);
}
