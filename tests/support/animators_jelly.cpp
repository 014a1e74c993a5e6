// The jelly wobble: a one-shot sequence, the passive loop, and switching between them.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"
#include "support/UJellyAnimator.h"

using namespace Platform;

namespace {

// Each test gets a fresh scene holding one object with one animator. The members are built in the
// order they stand here, so scene must come before object and object before jelly; swapping them
// would use a member before it is built.
struct JellyTest : ::testing::Test {
  Scene scene;
  GameObject* object = scene.CreateObject("button");
  UJellyAnimator* jelly = object->AddComponent<UJellyAnimator>();

  Vec3 ScaleNow() const { return object->rect().localScale(); }
  bool Tweening() { return scene.Service<TweenService>().IsTweening(object); }
  // Runs `seconds` and reports the widest and the flattest the object got.
  std::pair<float, float> Watch(float seconds) {
    // The start values lie outside the expected scales, so the first tick replaces both. The scale
    // is read once per 0.01 s tick, so a peak between two ticks is missed slightly; the 0.02
    // tolerances in the tests allow for that.
    float widest = 0, flattest = 10;
    for (int i = 0; i < int(seconds / 0.01f); ++i) {
      scene.Tick(0.01f);
      widest = std::max(widest, ScaleNow().x);
      flattest = std::min(flattest, ScaleNow().y);
    }
    return {widest, flattest};
  }
};

TEST_F(JellyTest, DefaultKeyframesAreTheWobbleTable) {
  ASSERT_EQ(jelly->animData.size(), 8u);
  ASSERT_EQ(jelly->passiveData.size(), 8u);
  EXPECT_FLOAT_EQ(jelly->animData[1].animTime, 0.14f);
  EXPECT_EQ(jelly->animData[1].animGoal, Vec3(1.3f, 0.7f, 1));
  EXPECT_FLOAT_EQ(jelly->passiveData[2].animTime, 0.39f);
  EXPECT_EQ(jelly->passiveData[2].animGoal, Vec3(0.875f, 1.125f, 1));
  EXPECT_FLOAT_EQ(jelly->resetDelay, 0.15f);
  EXPECT_FLOAT_EQ(jelly->passiveResetDelay, 0.15f);
}

TEST_F(JellyTest, PlaySquashesStretchesAndSettles) {
  // 1.4 is above the accepted peak of 1.32, so a single tick still showing the old scale would
  // fail the check on the widest value.
  object->rect().SetLocalScale({1.4f, 1.4f, 1});
  jelly->Play();
  auto [widest, flattest] = Watch(1.0f);
  EXPECT_NEAR(widest, 1.3f, 0.02f);  // the first keyframe snapped it back to 1 first
  EXPECT_NEAR(flattest, 0.7f, 0.02f);
  EXPECT_EQ(ScaleNow(), Vec3(1, 1, 1));
  EXPECT_FALSE(Tweening());
  EXPECT_FALSE(jelly->IsPlaying());
  // Not passive: it stays still.
  auto later = Watch(2.0f);
  EXPECT_FLOAT_EQ(later.first, 1);
}

TEST_F(JellyTest, PassiveLoopsUntilSwitchedOffAndRestores) {
  jelly->SetPassive(true, false);
  auto [widest, flattest] = Watch(6.0f);
  EXPECT_NEAR(widest, 1.15f, 0.02f);
  EXPECT_NEAR(flattest, 0.85f, 0.02f);
  EXPECT_TRUE(Tweening());
  Watch(0.8f);  // somewhere inside a wobble
  jelly->SetPassive(false, true);
  // Twelve ticks are enough for the restore, which is asked for by the second argument. The last
  // test that switches the loop off passes false there and checks only that the tween ends.
  Watch(0.12f);
  EXPECT_EQ(ScaleNow(), Vec3(1, 1, 1));
  EXPECT_FALSE(Tweening());
  Watch(3.0f);
  EXPECT_EQ(ScaleNow(), Vec3(1, 1, 1));
}

TEST_F(JellyTest, OneShotOnAPassiveJellyReturnsToTheLoop) {
  jelly->SetPassive(true, false);
  Watch(0.5f);
  jelly->Play();
  auto shot = Watch(0.75f);
  EXPECT_NEAR(shot.first, 1.3f, 0.02f);  // the big wobble, not the idle one
  // The limit of 1.17 also proves the one-shot is over: a leftover of its 1.3 peak in this window
  // would fail.
  auto loop = Watch(3.0f);
  EXPECT_NEAR(loop.first, 1.15f, 0.02f);
  EXPECT_TRUE(Tweening());
  // Switching on again while already passive starts no second loop.
  jelly->SetPassive(true, false);
  jelly->SetPassive(false, false);
  // A second loop started by the repeated call would outlive the single switch-off and still be
  // tweening after these five ticks.
  Watch(0.05f);
  EXPECT_FALSE(Tweening());
}

TEST_F(JellyTest, PassiveFromTheSceneStartsOnCreate) {
  GameObject* other = scene.CreateObject("other");
  // The object is inactive while the component is added, so passive is already set when activation
  // starts the animator.
  other->SetActive(false);
  auto* idle = other->AddComponent<UJellyAnimator>();
  idle->passive = true;
  other->SetActive(true);
  for (int i = 0; i < 100; ++i) scene.Tick(0.01f);
  EXPECT_TRUE(scene.Service<TweenService>().IsTweening(other));
}

TEST_F(JellyTest, MissingKeyframesAreReportedNotFatal) {
  LogCapture log;
  jelly->animData.resize(3);
  jelly->Play();
  Watch(1.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has 3 keyframes instead of 8"));
  // Here the list is empty rather than short, and the loop must leave no tween behind.
  jelly->passiveData.clear();
  jelly->SetPassive(true, false);
  Watch(1.0f);
  EXPECT_FALSE(Tweening());
}

}  // namespace
