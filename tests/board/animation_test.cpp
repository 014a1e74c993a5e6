// The game's UI animations, object pool and rectangle conversion on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "board/ObjectPool.h"
#include "board/RectComponent.h"
#include "board/UIAnimation.h"
#include "board/Utilities.h"
#include "platform/FadeGroup.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Scene.h"

using namespace Platform;
using Tessary::UIAnimation;

namespace {

// The smallest Graphic that can be created: it has a colour to animate and draws nothing.
class Swatch : public Graphic {
 public:
  void Draw(DrawContext&) override {}
};

class TessaryAnimationTest : public ::testing::Test {
 protected:
  // The order of these members matters: the object is created from the scene and the rectangle
  // comes from the object.
  Scene scene;
  GameObject* obj = scene.CreateObject("panel");
  RectTransform* rect = &obj->rect();

  // The default step of 0.25 s is exact in binary, so sums of steps hit durations such as 0.5 or 1
  // exactly and many checks can compare without a tolerance.
  void Ticks(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
  float X() const { return rect->anchoredPosition().x; }
  // Counts idle animations as well as running ones, so 0 means that they have all been removed.
  int AnimationCount() const { return int(obj->GetComponents<UIAnimation>().size()); }
};

TEST_F(TessaryAnimationTest, StylesShapeThePassAndOnlyTheNamedComponentChanges) {
  struct Case {
    UIAnimation::Style style;
    float half;
  };
  // The curve reaches 2 at half time and returns to 1, so a move from 0 to 100 stands at 200
  // halfway and still ends at 100.
  AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 2, 0, 0}, {1, 1, 0, 0}});
  // The expected positions at half time: linear gives 50, ease-in 100 x 0.5^3 = 12.5, and ease-out
  // 100 x (1 - 0.5^3) = 87.5.
  for (Case c : {Case{UIAnimation::Style::Linear, 50}, Case{UIAnimation::Style::EaseIn, 12.5f},
                 Case{UIAnimation::Style::EaseOut, 87.5f}, Case{UIAnimation::Style::Custom, 200}}) {
    SCOPED_TRACE(int(c.style));
    // The y of 7 is a marker; a position-x animation must leave it alone.
    rect->SetAnchoredPosition({0, 7});
    UIAnimation* a = UIAnimation::PositionX(rect, 0, 100, 1);
    a->style = c.style;
    a->animationCurve = overshoot;
    a->Play();
    Ticks(2);
    EXPECT_NEAR(X(), c.half, 1e-3f);
    EXPECT_EQ(rect->anchoredPosition().y, 7);
    Ticks(2);
    EXPECT_EQ(X(), 100);
    EXPECT_EQ(AnimationCount(), 0) << "a finished animation removes itself (so `a` is gone)";
  }
  // Three different factors, so a change on the wrong axis would show.
  rect->SetLocalScale({2, 3, 4});
  UIAnimation::ScaleY(rect, 5, 0.25f)->Play();
  Ticks(1);
  EXPECT_EQ(rect->localScale(), (Vec3{2, 5, 4}));
}

TEST_F(TessaryAnimationTest, ZeroDurationLandsOnTheEndValueInOneFrameAndRemovesItself) {
  std::vector<GameObject*> finished;
  // A duration of 0 has no halfway point to compute; the end value, the callback and the removal
  // all have to come with the first frame.
  UIAnimation* a = UIAnimation::Width(rect, 10, 250, 0);
  a->OnAnimationFinished.Add([&](GameObject* o) { finished.push_back(o); });
  a->Play();
  Ticks(1);
  EXPECT_EQ(rect->sizeDelta().x, 250);
  // The callback fires once and receives the animated object, not the animation.
  EXPECT_EQ(finished, std::vector<GameObject*>{obj});
  EXPECT_EQ(AnimationCount(), 0);
  EXPECT_EQ(UIAnimation::GetAnimation(obj, UIAnimation::Type::Width), nullptr);
}

TEST_F(TessaryAnimationTest, ShortFormTakesOverARunningAnimationAndKeepsItsSettings) {
  int finished = 0;
  UIAnimation* first = UIAnimation::PositionX(rect, 0, 100, 1);
  first->style = UIAnimation::Style::EaseIn;
  first->OnAnimationFinished.Add([&](GameObject*) { ++finished; });
  first->Play();
  Ticks(2);
  float mid = X();  // 12.5 with EaseIn
  // Without a start value the call finds the running position-x animation and returns that same
  // component, so its style and callbacks carry over.
  UIAnimation* second = UIAnimation::PositionX(rect, -100, 0.5f);
  ASSERT_EQ(second, first);
  EXPECT_EQ(second->style, UIAnimation::Style::EaseIn);
  second->Play();
  // The start is where the element stands when Play is called, so the takeover shows no jump.
  EXPECT_EQ(second->fromValue, mid);
  Ticks(1);
  // Halfway through 0.5 s the kept ease-in gives 0.125, so x is 12.5 - 112.5 x 0.125 = -1.5625.
  EXPECT_NEAR(X(), mid + (-100 - mid) * 0.125f, 1e-3f);
  Ticks(1);
  EXPECT_EQ(X(), -100);
  // The pass that was taken over never finished, so the callback added to it fires once, at the
  // end of the second pass.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(AnimationCount(), 0);
}

TEST_F(TessaryAnimationTest, AlphaAddsAPassThroughFadeGroupAndRemovesItWithTheAnimation) {
  UIAnimation* a = UIAnimation::Alpha(obj, 1, 0, 0.5f);
  a->Play();
  auto* group = obj->GetComponent<FadeGroup>();
  ASSERT_NE(group, nullptr);
  // The added group must not change how the element takes input while it fades.
  EXPECT_FALSE(group->blocksInput);
  EXPECT_TRUE(a->AddedFadeGroup());
  Ticks(1);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
  Ticks(1);
  // The group was added by the animation, so it leaves with it and the object is as it was before.
  EXPECT_EQ(obj->GetComponent<FadeGroup>(), nullptr);
  EXPECT_EQ(AnimationCount(), 0);

  // A group the element already had is used and kept.
  GameObject* owned = scene.CreateObject("owned");
  auto* own = owned->AddComponent<FadeGroup>();
  // The short form fades from the group's present alpha.
  UIAnimation::Alpha(owned, 0, 0.25f)->Play();
  Ticks(2);
  EXPECT_EQ(owned->GetComponent<FadeGroup>(), own);
  EXPECT_EQ(own->alpha, 0);
}

TEST_F(TessaryAnimationTest, ReverseLoopSwingsForeverWaitingTheDelayBeforeEachLeg) {
  int finished = 0;
  UIAnimation* a = UIAnimation::PositionX(rect, 0, 10, 0.5f);
  a->loopType = UIAnimation::LoopType::Reverse;
  a->startDelay = 0.25f;
  a->OnAnimationFinished.Add([&](GameObject*) { ++finished; });
  a->Play();
  std::vector<float> xs;
  for (int i = 0; i < 9; ++i) {
    scene.Tick(0.25f);
    xs.push_back(X());
  }
  // Each leg: one frame of delay, then two frames of travel.
  EXPECT_EQ(xs, (std::vector<float>{0, 5, 10, 10, 5, 0, 0, 5, 10}));
  // Another 15 seconds of swinging: a reversing loop never reports that it has finished and never
  // removes itself.
  Ticks(60);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(AnimationCount(), 1);
}

TEST_F(TessaryAnimationTest, StopDuringTheDelayStillLetsTheDelayedPassStart) {
  UIAnimation* a = UIAnimation::PositionX(rect, 0, 10, 0.5f);
  a->startDelay = 0.5f;
  // Shows the start value during the delay; otherwise the element would stay at 99 until the pass
  // begins.
  a->startOnFirstFrame = true;
  rect->SetAnchoredPosition({99, 0});
  a->Play();
  EXPECT_EQ(X(), 0);  // start value shown at once
  Ticks(1);
  // Called after 0.25 s of the 0.5 s delay. The pass has not begun yet, and this test fixes that
  // Stop does not cancel it.
  a->Stop();
  Ticks(1);
  EXPECT_TRUE(a->IsPlaying());
  Ticks(1);
  // The third tick brings the time to 0.75 s, which is 0.25 s into a pass of 0.5 s, so x is
  // halfway at 5.
  EXPECT_EQ(X(), 5);
}

TEST_F(TessaryAnimationTest, MissingGraphicIsLoggedAndTheAnimationStaysIdle) {
  LogCapture log;
  auto* swatch = obj->AddComponent<Swatch>();
  GameObject* bare = scene.CreateObject("bare");
  UIAnimation* idle = UIAnimation::Color(swatch, Color{1, 0, 0, 1}, 0.25f);
  scene.Destroy(swatch);
  // Carries out the destruction now, without running a frame, so the graphic is really gone when
  // Play looks for it.
  scene.FlushDestroyed();
  idle->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[UIAnimation] Cannot play Color on panel"));
  EXPECT_FALSE(idle->IsPlaying());

  // Scale and rotation need nothing but the object.
  UIAnimation::RotationZ(&bare->rect(), 30, 0.25f)->Play();
  Ticks(1);
  EXPECT_EQ(bare->rect().localRotationZ(), 30);
  // The one left is the colour animation, which never ran and so never removed itself. The
  // rotation belonged to the other object and is not counted here.
  EXPECT_EQ(AnimationCount(), 1);
}

TEST_F(TessaryAnimationTest, ColourBlendsAllChannelsClamped) {
  auto* swatch = obj->AddComponent<Swatch>();
  UIAnimation* a = UIAnimation::Color(swatch, Color{0, 0, 0, 0}, Color{1, 0.5f, 0, 1}, 1);
  a->style = UIAnimation::Style::Custom;
  a->animationCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 3, 0, 0}, {1, 1, 0, 0}});
  a->Play();
  Ticks(2);
  // Unclamped, the factor of 3 would give green 1.5. Limiting each channel to 1 would still give
  // green 1, so the 0.5 shows that the blend factor itself is held at the end value.
  EXPECT_EQ(swatch->color(), (Color{1, 0.5f, 0, 1}));  // overshoot clamps to the end colour
  Ticks(2);
  EXPECT_EQ(swatch->color(), (Color{1, 0.5f, 0, 1}));
}

TEST_F(TessaryAnimationTest, GroupOperationsActOnMatchingIdsInComponentOrder) {
  // Built field by field instead of through the factory functions, because the group calls look at
  // the id.
  auto* showX = obj->AddComponent<UIAnimation>();
  showX->id = "show";
  showX->type = UIAnimation::Type::PositionX;
  showX->toValue = 10;
  showX->duration = 0.25f;
  auto* showY = obj->AddComponent<UIAnimation>();
  showY->id = "show";
  showY->type = UIAnimation::Type::PositionY;
  showY->toValue = 20;
  showY->duration = 0.25f;
  auto* hide = obj->AddComponent<UIAnimation>();
  hide->id = "hide";
  hide->type = UIAnimation::Type::ScaleX;
  // Needs no Play call: it begins with the first tick. The duration of 10 s keeps it running until
  // it is stopped by id below.
  hide->playOnStart = true;
  hide->toValue = 0;
  hide->duration = 10;

  EXPECT_EQ(UIAnimation::GetAnimationsById(obj, "show"), (std::vector<UIAnimation*>{showX, showY}));
  UIAnimation::PlayAllById(obj, "show");
  // An id that matches nothing is simply ignored.
  UIAnimation::PlayAllById(obj, "nothing");
  Ticks(1);
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{10, 20}));
  EXPECT_TRUE(hide->IsPlaying());  // played when it started
  UIAnimation::StopAllById(obj, "hide");
  EXPECT_FALSE(hide->IsPlaying());

  // Works on the whole object whatever the id. The animations are marked at once and removed when
  // the frame ends, so pointers to them are not to be used after the next tick.
  UIAnimation::DestroyAllAnimations(obj);
  EXPECT_EQ(UIAnimation::GetAnimation(obj, UIAnimation::Type::ScaleX), hide);  // still there until the frame ends
  EXPECT_TRUE(hide->isDestroyed);
  Ticks(1);
  EXPECT_EQ(AnimationCount(), 0);
  EXPECT_EQ(UIAnimation::GetAnimation(obj, UIAnimation::Type::ScaleX), nullptr);
}

// ---- pool ----

class TessaryPoolTest : public TessaryAnimationTest {
 protected:
  GameObject* container = Tessary::ObjectPool::CreatePoolContainer(scene.Canvas(), "pool");
  // Counts the prefab's calls, which is how the tests tell a reused object from a new one.
  int built = 0;
  Prefab item{"item", [this](GameObject* parent) {
                ++built;
                GameObject* o = scene.CreateObject("item" + std::to_string(built), parent);
                // A placement other than zero, so a test can see whether moving an object to
                // another parent keeps it.
                o->rect().SetAnchoredPosition({5, 5});
                return o;
              }};
};

TEST_F(TessaryPoolTest, FreeMeansInactiveAndAFullPoolMakesMore) {
  Tessary::ObjectPool pool(item, 2, container);
  // The starting size is built at once, inactive and inside the container.
  ASSERT_EQ(pool.instantiatedObjects.size(), 2u);
  for (auto& o : pool.instantiatedObjects) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), container);
  }
  GameObject* a = pool.GetObject();
  GameObject* b = pool.GetObject(obj);
  // The first object built is the first handed out.
  EXPECT_EQ(a, pool.instantiatedObjects[0].Get());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(b->parent(), obj);
  EXPECT_EQ(b->rect().anchoredPosition(), (Vec2{5, 5}));  // local placement kept
  // Both objects are out, so the pool makes a third instead of returning nothing or taking one
  // back.
  GameObject* c = pool.GetObject();
  EXPECT_EQ(built, 3);
  EXPECT_NE(c, a);

  a->SetActive(false);  // deactivated by its user: back in the pool where it is
  EXPECT_EQ(pool.GetObject(), a);

  // Includes the object that was handed to another parent: it is switched off and moved back into
  // the container.
  pool.ReturnAllObjectsToPool();
  for (auto& o : pool.instantiatedObjects) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), container);
  }
}

// A board of thousands of cells takes thousands of objects: taking one must not search the pool.
// Each object out sits under a holder of its own, so the cycle moves nothing in a long child list.
// With many objects out, the one returned is the one handed out next: nothing new is made. (How
// the cost stays flat as the pool grows is measured by bench/pool_acquire.)
TEST_F(TessaryPoolTest, AReturnedObjectIsHandedOutAgainWhateverThePoolHoldsOut) {
  Tessary::ObjectPool pool(item, 0, container);
  GameObject* holder = scene.CreateObject("holder", obj);
  GameObject* cycled = nullptr;
  // With a starting size of 0, each of the 500 calls makes an object; the variable ends up with
  // the last one.
  for (int i = 0; i < 500; ++i) cycled = pool.GetObject(holder);
  for (int i = 0; i < 50; ++i) {
    pool.ReturnObjectToPool(cycled);
    GameObject* next = pool.GetObject(holder);
    EXPECT_EQ(next, cycled);
    cycled = next;
  }
  // Still the first 500, so the 50 rounds of returning and taking made nothing new.
  EXPECT_EQ(built, 500);
}

TEST_F(TessaryPoolTest, EmptyPoolMakesOnFirstUseAndDestroyedObjectsAreForgotten) {
  Tessary::ObjectPool pool(item, 0, container);
  EXPECT_EQ(built, 0);
  GameObject* first = pool.GetObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(pool.GetObject<RectTransform>(), nullptr);  // not a component: typed form finds nothing

  scene.Destroy(first);  // by someone else, behind the pool's back
  Ticks(1);
  // The pool may still hold an entry for the destroyed object, and returning everything has to
  // cope with that.
  pool.ReturnAllObjectsToPool();
  GameObject* next = pool.GetObject();
  EXPECT_NE(next, nullptr);
  EXPECT_FALSE(next->IsDestroyed());

  pool.DestroyAllObjects();
  // The pool's list is empty at once, while the objects leave the container when the frame has
  // run.
  EXPECT_TRUE(pool.instantiatedObjects.empty());
  Ticks(1);
  EXPECT_EQ(container->childCount(), 0);
}

// Screens keep their pools as members assigned after construction: the objects must report to
// the pool wherever it moved.
TEST_F(TessaryPoolTest, AMovedPoolStillTakesBackWhatItsUsersDeactivate) {
  Tessary::ObjectPool pool;
  pool = Tessary::ObjectPool(item, 1, container);
  GameObject* a = pool.GetObject(obj);
  // The object was built by the temporary pool on the right of the assignment, which no longer
  // exists; its report has to reach the pool that took over.
  a->SetActive(false);
  EXPECT_EQ(pool.GetObject(), a);
  // Still 1, so the object was handed out again and not replaced by a new one.
  EXPECT_EQ(built, 1);
}

TEST_F(TessaryPoolTest, TypedFormReturnsTheComponentAndAFailingPrefabIsLogged) {
  Prefab tile{"tile", [this](GameObject* parent) {
                GameObject* o = scene.CreateObject("tile", parent);
                o->AddComponent<Tessary::RectComponent>();
                return o;
              }};
  Tessary::ObjectPool tiles(tile, 1, container);
  auto* rc = tiles.GetObject<Tessary::RectComponent>();
  ASSERT_NE(rc, nullptr);
  // The component's rectangle is the object's own and not a copy, so changes through either one
  // are the same.
  EXPECT_EQ(&rc->RectT(), &rc->gameObject()->rect());

  LogCapture log;
  // The pool tries to build three objects while it is being constructed, so the log capture has to
  // exist first. A prefab that yields nothing leads to an error message and a null result.
  Tessary::ObjectPool broken(Prefab{"broken", [](GameObject*) -> GameObject* { return nullptr; }}, 3, container);
  EXPECT_EQ(broken.GetObject(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[ObjectPool]"));
}

TEST(TessaryUtilities, SwitchToRectGivesTheSamePointInTheOtherRectangle) {
  Scene scene;
  GameObject* from = scene.CreateObject("from");
  from->rect().SetAnchoredPosition({-200, 300});
  GameObject* holder = scene.CreateObject("holder");
  holder->rect().SetAnchoredPosition({100, -50});
  // Scale, rotation and offset on the parent mean that subtracting the two positions is not
  // enough; the conversion has to undo the parent's whole transform.
  holder->rect().SetLocalScale({2, 2, 1});
  holder->rect().SetLocalRotationZ(90);
  GameObject* to = scene.CreateObject("to", holder);
  to->rect().SetAnchoredPosition({10, 20});

  Vec2 local = Tessary::Utilities::SwitchToRect(from->rect(), to->rect());
  // Takes the result back to scene space, where it has to meet the starting point. This avoids
  // working out the local coordinates by hand.
  Vec2 back = to->rect().TransformPoint(local);
  EXPECT_NEAR(back.x, from->rect().Position().x, 1e-3f);
  EXPECT_NEAR(back.y, from->rect().Position().y, 1e-3f);
  // A missing source rectangle gives the zero point.
  EXPECT_EQ(Tessary::Utilities::SwitchToRect(nullptr, &to->rect()), (Vec2{}));
}

}  // namespace
