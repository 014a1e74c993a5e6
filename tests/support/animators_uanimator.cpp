// UAnimator: what it tweens, when it starts, how it loops, what gates it and what it sets off.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"
#include "support/UAnimator.h"

using namespace Platform;

namespace {

struct UAnimatorTest : ::testing::Test {
  Scene scene;
  GameObject* object = scene.CreateObject("animated");

  void Run(float seconds, float step = 0.01f) {
    // Rounds to the nearest whole number of ticks, since a cast would drop one whenever the float
    // quotient falls just below it. 0.25 s at the default step gives 25 ticks.
    for (int n = int(std::lround(seconds / step)); n > 0; --n) scene.Tick(step);
  }
  float Y() const { return object->rect().anchoredPosition().y; }
  // Adds a new animator on each call, even to an object that has one, and does not play it. Tests
  // set delay, loops, conditions or id on the result first and then start it themselves.
  UAnimator* MoveY(GameObject* on, float to, float time) {
    auto* a = on->AddComponent<UAnimator>();
    a->animationType = AnimationType::LocalY;
    a->desiredLocalY = to;
    a->animTime = time;
    return a;
  }
  bool Tweening(GameObject* o) { return scene.Service<TweenService>().IsTweening(o); }
};

TEST_F(UAnimatorTest, WaitsForItsDelayThenFollowsItsEasing) {
  UAnimator* a = MoveY(object, 100, 1);
  a->delay = 0.5f;
  a->easingType = EasingType::EaseOutQuart;  // stored as 11
  ASSERT_EQ(int(a->easingType), 11);
  a->Play();
  Run(0.5f);
  EXPECT_NEAR(Y(), 0, 1e-3);
  // Half way through, this easing still moves 100 * 4 * 0.5^3 = 50 units a second, or 0.5 per
  // tick. The tolerance of 1 therefore allows for a start that is about two ticks off.
  Run(0.5f);
  // Quartic ease-out is 1 - (1 - t)^4: 93.75 % of the way at half time.
  EXPECT_NEAR(Y(), 93.75f, 1.0f);
  // This makes 1.6 s in all, 0.1 s more than the delay and the tween need together.
  Run(0.6f);
  EXPECT_NEAR(Y(), 100, 1e-3);
  EXPECT_FALSE(Tweening(object));
}

// Each kind of tween gets an object of its own, so all of them can run side by side and be checked
// after one shared run of 0.3 s.
TEST_F(UAnimatorTest, TweensEachKindOfProperty) {
  auto* scale = object->AddComponent<UAnimator>();
  scale->animationType = AnimationType::Scale;
  scale->desiredScale = {2, 3, 1};
  scale->scaleFromZero = true;
  scale->animTime = 0.2f;
  scale->Play();
  EXPECT_EQ(object->rect().localScale(), Vec3(0, 0, 0));  // set at once, before the tween moves

  GameObject* mover = scene.CreateObject("mover");
  auto* move = mover->AddComponent<UAnimator>();
  move->animationType = AnimationType::LocalPosition;
  move->desiredLocalPosition = {30, -40, 0};
  move->animTime = 0.2f;
  move->Play();

  GameObject* label = scene.CreateObject("label");
  auto* text = label->AddComponent<Text>();
  auto* fadeText = label->AddComponent<UAnimator>();
  fadeText->animationType = AnimationType::AlphaText;
  fadeText->desiredAlpha = 0.25f;
  fadeText->animTime = 0.2f;
  fadeText->Play();

  GameObject* picture = scene.CreateObject("picture");
  auto* image = picture->AddComponent<Image>();
  auto* fadeImage = picture->AddComponent<UAnimator>();
  fadeImage->animationType = AnimationType::AlphaImage;
  fadeImage->desiredAlpha = 0;
  fadeImage->animTime = 0.2f;
  fadeImage->Play();

  Run(0.3f);
  Vec3 s = object->rect().localScale();
  EXPECT_NEAR(s.x, 2, 1e-3);
  EXPECT_NEAR(s.y, 3, 1e-3);
  EXPECT_NEAR(mover->rect().anchoredPosition().x, 30, 1e-3);
  EXPECT_NEAR(mover->rect().anchoredPosition().y, -40, 1e-3);
  EXPECT_NEAR(text->alpha(), 0.25f, 1e-3);
  EXPECT_NEAR(image->alpha(), 0, 1e-3);
  // The test never sets rect; the animator has found the one on its own object.
  EXPECT_EQ(fadeImage->rect, &picture->rect());
}

TEST_F(UAnimatorTest, PingPongRunsItsRoundTripsOrForever) {
  UAnimator* twice = MoveY(object, 100, 0.25f);
  twice->shouldLoopPingPong = true;
  // loopCount counts round trips, not single legs: two trips of 2 * 0.25 s end at 1.0 s, back at
  // the start value. The count of -1 further down never ends.
  twice->loopCount = 2;
  GameObject* after = scene.CreateObject("after");
  UAnimator* chained = MoveY(after, 50, 0.1f);
  // Only the animator is filled in; target and id stay empty, which makes this a direct reference
  // rather than a search by id.
  twice->animatorsToTrigger.push_back({{chained->WeakAs<UAnimator>()}, {}, "", false});
  twice->Play();

  GameObject* other = scene.CreateObject("forever");
  UAnimator* forever = MoveY(other, 10, 0.25f);
  forever->shouldLoopPingPong = true;
  forever->loopCount = -1;
  forever->Play();

  Run(0.75f);  // one and a half round trips
  EXPECT_NEAR(Y(), 100, 1.0f);
  EXPECT_TRUE(Tweening(object));
  // The chained animator has not moved although one full trip is over: the completion list waits
  // for the last trip, not for each one.
  EXPECT_NEAR(after->rect().anchoredPosition().y, 0, 1e-3);
  Run(0.3f);  // back at the start after two: done, and the chained animator starts
  EXPECT_NEAR(Y(), 0, 1e-3);
  EXPECT_FALSE(Tweening(object));
  Run(0.2f);
  EXPECT_NEAR(after->rect().anchoredPosition().y, 50, 1e-3);

  Run(20);
  EXPECT_TRUE(Tweening(other));
}

TEST_F(UAnimatorTest, InactiveConditionRetriesUntilTheObjectIsActive) {
  GameObject* gate = scene.CreateObject("gate");
  gate->SetActive(false);
  UAnimator* a = MoveY(object, 100, 0.1f);
  // The two flags are inverse and succeed-once, in that order. With both off, the condition holds
  // just while the gate is active and is checked afresh each time.
  a->conditions.push_back({"gate open", false, false, DynamicConditionType::ObjectActive, gate->GetWeak()});
  a->shouldRetry = true;
  a->retryInterval = 0.5f;
  a->Play();

  // Timeline: Play fails at 0 s, the gate opens at 0.2 s, and nothing may move at 0.45 s because
  // opening the gate does not itself start the animator. The retry at 0.5 s starts the 0.1 s
  // tween, which is over by the last check at 0.65 s.
  Run(0.2f);
  gate->SetActive(true);
  Run(0.25f);  // the next retry is due at 0.5 s
  EXPECT_FALSE(Tweening(object));
  EXPECT_NEAR(Y(), 0, 1e-3);
  Run(0.2f);
  EXPECT_NEAR(Y(), 100, 1e-3);
}

TEST_F(UAnimatorTest, ConditionsGateWithoutRetryAndRememberSucceedOnce) {
  GameObject* gate = scene.CreateObject("gate");
  gate->SetActive(false);
  UAnimator* noRetry = MoveY(object, 100, 0.1f);
  noRetry->conditions.push_back({"", false, false, DynamicConditionType::ObjectActive, gate->GetWeak()});
  noRetry->Play();
  // The gate opens right after the failed Play. Without shouldRetry that one check was final, so
  // two seconds later the object is still at 0.
  gate->SetActive(true);
  Run(2);
  EXPECT_NEAR(Y(), 0, 1e-3);

  GameObject* second = scene.CreateObject("second");
  UAnimator* once = MoveY(second, 40, 0.1f);
  once->conditions.push_back({"", false, true, DynamicConditionType::ObjectActive, gate->GetWeak()});
  once->Play();  // met now, and remembered
  Run(0.2f);
  // Puts the object back to 0, so that reaching 40 again can only come from the second Play. The
  // gate is closed by then, and the remembered success lets it through.
  second->rect().SetAnchoredPosition({0, 0});
  gate->SetActive(false);
  once->Play();
  Run(0.2f);
  EXPECT_NEAR(second->rect().anchoredPosition().y, 40, 1e-3);
  EXPECT_TRUE(once->conditions[0].hasSucceeded);

  // Inverse: met while the object is inactive.
  DynamicCondition inverse{"", true, false, DynamicConditionType::ObjectActive, gate->GetWeak()};
  EXPECT_TRUE(inverse.IsConditionMet());
  // A condition of type None counts as met even with no object set, so the result of this list
  // rests on the inverse one.
  std::vector<DynamicCondition> list{{"", false, false, DynamicConditionType::None, {}}, inverse};
  EXPECT_TRUE(DynamicConditionsUtility::AreConditionsMet(list));
  gate->SetActive(true);
  // Clears any success left by the call above, so the next result depends on the gate alone. The
  // gate is now active, the inverse condition fails, and one failure is enough to fail the list.
  list[1].hasSucceeded = false;
  EXPECT_FALSE(DynamicConditionsUtility::AreConditionsMet(list));
  // With no conditions there is nothing to hold the animator back, so an empty list passes.
  std::vector<DynamicCondition> none;
  EXPECT_TRUE(DynamicConditionsUtility::AreConditionsMet(none));
}

TEST_F(UAnimatorTest, TriggerPlaysLinkedAtOnceAndNeverItsCompletionList) {
  GameObject* linkedObject = scene.CreateObject("linked");
  GameObject* neverObject = scene.CreateObject("never");
  UAnimator* linked = MoveY(linkedObject, 20, 0.1f);
  UAnimator* never = MoveY(neverObject, 20, 0.1f);
  auto* trigger = object->AddComponent<UAnimator>();
  trigger->animationType = AnimationType::Trigger;
  trigger->linkedAnimators.push_back({{linked->WeakAs<UAnimator>()}, {}, "", false});
  trigger->animatorsToTrigger.push_back({{never->WeakAs<UAnimator>()}, {}, "", false});
  LogCapture log;
  trigger->Play();
  // No tick has run since Play, so the linked animator was started inside that call and not by a
  // later frame.
  EXPECT_TRUE(Tweening(linkedObject));
  Run(1);
  EXPECT_NEAR(linkedObject->rect().anchoredPosition().y, 20, 1e-3);
  EXPECT_NEAR(neverObject->rect().anchoredPosition().y, 0, 1e-3);
  EXPECT_FALSE(log.Contains("Invalid Animation Type"));
}

TEST_F(UAnimatorTest, InvalidKindIsLoggedAndStillPlaysLinked) {
  GameObject* linkedObject = scene.CreateObject("linked");
  UAnimator* linked = MoveY(linkedObject, 20, 0.1f);
  auto* bad = object->AddComponent<UAnimator>();
  // animationType is left at its default, which the message below prints as None.
  bad->linkedAnimators.push_back({{linked->WeakAs<UAnimator>()}, {}, "", false});
  LogCapture log;
  bad->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UAnimator]: Error! Invalid Animation Type of None!"));
  // 9 has no name in the enum, so the message shows the number instead.
  bad->animationType = AnimationType(9);
  bad->Play();
  EXPECT_TRUE(log.Contains("[UAnimator]: Error! Invalid Animation Type of 9!"));
  // Nothing in this test ticks the scene, so the linked tween seen here began within Play, despite
  // the invalid kind.
  EXPECT_TRUE(Tweening(linkedObject));
  EXPECT_FALSE(Tweening(object));
}

TEST_F(UAnimatorTest, CancelIfTweeningReplacesTheRunningTween) {
  // The rival tween is started straight through the service, so the cancel has to cover tweens on
  // the object that no animator began.
  scene.Service<TweenService>().MoveLocalX(object, 500, 1);
  UAnimator* a = MoveY(object, 100, 0.2f);
  a->cancelIfTweening = true;
  Run(0.5f);
  a->Play();
  // The clock now stands at 0.8 s. The X tween would have run until 1 s, while the 0.2 s Y tween
  // is over, so finding no tween at all shows that X was cancelled and did not just finish.
  Run(0.3f);
  float x = object->rect().anchoredPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 500);  // stopped half way
  EXPECT_NEAR(Y(), 100, 1e-3);
  EXPECT_FALSE(Tweening(object));
}

TEST_F(UAnimatorTest, PlaysOnAwakeWhenAsked) {
  GameObject* holder = scene.CreateObject("holder");
  // The object has to be inactive before the animator is added; otherwise it could wake before
  // playOnAwake is set.
  holder->SetActive(false);
  UAnimator* a = MoveY(holder, 60, 0.1f);
  a->playOnAwake = true;
  holder->SetActive(true);
  Run(0.2f);
  EXPECT_NEAR(holder->rect().anchoredPosition().y, 60, 1e-3);
}

TEST_F(UAnimatorTest, ReferencesFindAnimatorsByIdOnceEach) {
  GameObject* child = scene.CreateObject("child", object);
  UAnimator* own = MoveY(object, 10, 0.1f);
  own->id = "pop";
  UAnimator* otherId = MoveY(object, 10, 0.1f);
  otherId->id = "other";
  UAnimator* below = MoveY(child, 10, 0.1f);
  below->id = "pop";

  // The last field decides whether children are searched. With false only the target's own
  // animators count, and the one with the id "other" is left out; with true the match on the child
  // follows the target's own.
  UAnimatorReference shallow{{}, object->GetWeak(), "pop", false};
  EXPECT_EQ(shallow.Get(), std::vector<UAnimator*>{own});
  UAnimatorReference deep{{}, object->GetWeak(), "pop", true};
  EXPECT_EQ(deep.Get(), (std::vector<UAnimator*>{own, below}));
  EXPECT_FALSE(deep.IsDirectReference());
  deep.Play();
  EXPECT_TRUE(Tweening(child));

  LogCapture log;
  // A missing target is reported by Get itself, which then returns an empty list. For an unknown
  // id the test expects the error from Play.
  UAnimatorReference noTarget{{}, {}, "pop", true};
  EXPECT_TRUE(noTarget.Get().empty());
  EXPECT_TRUE(log.Contains("[AnimationDefines]: Error! Set a target object that is not null!"));
  UAnimatorReference unknown{{}, object->GetWeak(), "missing", true};
  unknown.Play();
  EXPECT_TRUE(log.Contains("[AnimationDefines]: Error! No animations found! Check given data."));

  // A direct reference to an animator that is gone is skipped.
  UAnimatorReference direct{{below->WeakAs<UAnimator>()}, {}, "", false};
  // The flush carries out the pending destruction now, so the weak reference has lost its animator
  // before Play. It still counts as direct, and Play must simply return.
  scene.Destroy(child);
  scene.FlushDestroyed();
  EXPECT_TRUE(direct.IsDirectReference());
  direct.Play();
}

}  // namespace
