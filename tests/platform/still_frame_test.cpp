// When the window may stop drawing: a still scene says so, and anything that moves or is due
// keeps it drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/StillFrame.h"
#include "platform/TweenService.h"
#include "platform/UIDraw.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

class Waiter : public Component {
 public:
  Routine WaitThenMove(float seconds) {
    co_await Wait(seconds);
    gameObject()->rect().SetAnchoredPosition({50, 50});
  }
  Routine EveryFrame() {
    for (;;) co_await NextFrame();
  }
};

// Moves its object a little every update: animation the scene knows nothing about.
class Drifter : public Component {
 protected:
  void OnUpdate(float dt) override {
    auto p = gameObject()->rect().anchoredPosition();
    gameObject()->rect().SetAnchoredPosition({p.x + dt * 10, p.y});
  }
};

struct StillScene : ::testing::Test {
  Scene scene;
  GameObject* panel = Panel(scene, "panel", nullptr, {10, 10, 100, 100});
  StillFrameWatch watch;
  DrawList list;

  // One frame as the window runs it: true when it would present, and how long it may then sleep.
  bool Frame(double* sleep = nullptr) {
    scene.Tick(1.0f / 60);
    BuildDrawList(scene, list);
    bool present = watch.ShouldPresent(list);
    if (sleep) *sleep = watch.SleepSeconds(scene);
    return present;
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) Frame();
  }
};

TEST_F(StillScene, AnUnchangedSceneStopsPresentingAndSleepsTheLongestWhileNothingIsDue) {
  EXPECT_TRUE(Frame());  // the first frame is always shown
  double sleep = 0;
  EXPECT_FALSE(Frame(&sleep));
  EXPECT_DOUBLE_EQ(sleep, StillFrameWatch::kMaxSleepSeconds);
  EXPECT_TRUE(std::isinf(SecondsUntilChange(scene)));
  watch.Invalidate();  // an exposed window shows its picture again
  EXPECT_TRUE(Frame());
}

TEST_F(StillScene, ATweenKeepsTheWindowDrawingUntilItEnds) {
  Settle();
  scene.Service<TweenService>().MoveLocal(panel, {300, 10}, 0.2f);
  EXPECT_EQ(SecondsUntilChange(scene), 0);
  int presented = 0;
  for (int i = 0; i < 12; ++i) presented += Frame();
  EXPECT_GE(presented, 10);
  for (int i = 0; i < 3; ++i) Frame();
  double sleep = 0;
  EXPECT_FALSE(Frame(&sleep));
  EXPECT_GT(sleep, 0);
}

TEST_F(StillScene, ARoutineWaitingSecondsLetsItSleepJustUntilItIsDueThenDraws) {
  auto* waiter = panel->AddComponent<Waiter>();
  Settle();
  waiter->StartRoutine(waiter->WaitThenMove(0.3f));
  Frame();  // the routine starts and begins its wait
  double sleep = 0;
  EXPECT_FALSE(Frame(&sleep));
  EXPECT_GT(sleep, 0.2);
  EXPECT_LT(sleep, 0.3);
  scene.Tick(float(sleep));  // the window wakes when the wait is due
  BuildDrawList(scene, list);
  EXPECT_TRUE(watch.ShouldPresent(list));
}

TEST_F(StillScene, ARoutineWaitingFramesAndADelayedCallAreDue) {
  auto* waiter = panel->AddComponent<Waiter>();
  Settle();
  scene.DelayedCall(2.0f, [] {});
  EXPECT_NEAR(SecondsUntilChange(scene), 2.0, 1e-6);
  scene.timeScale = 0.5f;  // game time runs at half speed: twice the real time
  EXPECT_NEAR(SecondsUntilChange(scene), 4.0, 1e-6);
  scene.timeScale = 1;
  waiter->StartRoutine(waiter->EveryFrame());
  EXPECT_EQ(SecondsUntilChange(scene), 0);
}

TEST_F(StillScene, QueuedInputAndAnimationInAComponentsOwnUpdateWakeIt) {
  Settle();
  scene.Service<EventSystem>().QueueInput(Down({20, 20}));
  EXPECT_EQ(SecondsUntilChange(scene), 0);
  Frame();
  panel->AddComponent<Drifter>();
  Frame();
  EXPECT_TRUE(Frame());
  EXPECT_TRUE(Frame());
}

// A window redraws only what a present changed: the watch names those commands, or asks for the
// whole picture when the lists cannot be matched command by command.
TEST_F(StillScene, APresentNamesTheCommandsThatChangedOrAsksForTheWholePicture) {
  Panel(scene, "second", nullptr, {200, 10, 50, 50});
  EXPECT_TRUE(Frame());
  EXPECT_EQ(watch.Changed(), nullptr) << "the first frame";
  panel->rect().SetAnchoredPosition({30, 10});
  EXPECT_TRUE(Frame());
  ASSERT_NE(watch.Changed(), nullptr);
  EXPECT_EQ(*watch.Changed(), std::vector<std::size_t>{0});
  EXPECT_FALSE(Frame()) << "what changed is remembered";
  Panel(scene, "third", nullptr, {300, 10, 50, 50});
  EXPECT_TRUE(Frame());
  EXPECT_EQ(watch.Changed(), nullptr) << "a longer list";
  watch.Invalidate();
  EXPECT_TRUE(Frame());
  EXPECT_EQ(watch.Changed(), nullptr) << "a redraw asked";
}

}  // namespace
