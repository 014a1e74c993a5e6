// The framework's widget effects, text swap and pool on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/FadeGroup.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/ObjectPool.h"
#include "shell/UIAnimation.h"
#include "shell/UIWidget.h"

using namespace Platform;
using Fernwick::UIAnimation;
using Fernwick::UIWidget;

namespace {

class FernwickAnimationTest : public ::testing::Test {
 protected:
  Scene scene;
  GameObject* obj = scene.CreateObject("widget");
  UIWidget* widget = obj->AddComponent<UIWidget>();

  // Ticks before it reads, so the first value is the one after dt and not the starting position.
  std::vector<float> Record(int frames, float (*read)(GameObject*), float dt = 0.25f) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      scene.Tick(dt);
      out.push_back(read(obj));
    }
    return out;
  }
  static float X(GameObject* o) { return o->rect().anchoredPosition().x; }
  static float ScaleX(GameObject* o) { return o->rect().localScale().x; }
  static float Rot(GameObject* o) { return o->rect().localRotationZ(); }
};

TEST_F(FernwickAnimationTest, ShakeAlternatesLeftAndRightThenSettlesOnOrigin) {
  widget->Shake(0, 2, 10, 0.5f);
  // Each leg takes 0.5 s, two frames: 0 to -10, across to +10, then back to 0. The two swings are
  // the left one and the right one, and the return comes on top.
  EXPECT_EQ(Record(8, X), (std::vector<float>{-5, -10, 0, 10, 5, 0, 0, 0}));
  EXPECT_FALSE(widget->shakeRoutine);

  widget->Shake(30, 0, 10, 0.5f);  // no swings: only the return to origX
  EXPECT_EQ(Record(3, X), (std::vector<float>{15, 30, 30}));
}

TEST_F(FernwickAnimationTest, ShakeRestartedMidShakeStartsFromWhereTheElementIs) {
  widget->Shake(0, 4, 10, 0.5f);
  // Halfway through the first leg, which is why the element stands at -5.
  scene.Tick(0.25f);
  ASSERT_EQ(X(obj), -5);
  widget->Shake(0, 0, 10, 0.5f);
  // The first shake would have swung to +10; the new one only returns from -5 to 0.
  EXPECT_EQ(Record(6, X), (std::vector<float>{-2.5f, 0, 0, 0, 0, 0}));
  // The finished animation and the one it replaced have both removed their components.
  EXPECT_EQ(obj->GetComponents<UIAnimation>().size(), 0u);
}

TEST_F(FernwickAnimationTest, PulseScalesUpAndBackAndZeroPulsesDoNothing) {
  widget->Pulse({1, 1}, 0, 2, 0.5f);
  EXPECT_FALSE(widget->pulseRoutine);
  EXPECT_EQ(obj->GetComponents<UIAnimation>().size(), 0u);
  EXPECT_EQ(Record(2, ScaleX), (std::vector<float>{1, 1}));

  widget->Pulse({1, 1}, 1, 2, 0.5f);
  // The 0.5 s covers the whole pulse: the scale reaches 2 after 0.25 s and is back at 1 after
  // another 0.25 s.
  EXPECT_EQ(Record(3, ScaleX), (std::vector<float>{2, 1, 1}));
  EXPECT_EQ(obj->rect().localScale().y, 1);
}

TEST_F(FernwickAnimationTest, TwistSwingsBetweenTheForcesAndReturnsToZero) {
  widget->Twist(2, 10, 0.25f);
  // Here the first turn to -10 does not count as a swing, unlike in Shake: two swings follow it,
  // to +10 and back to -10, and then the return to 0. Each of the four legs lasts two frames.
  EXPECT_EQ(Record(9, Rot, 0.125f), (std::vector<float>{-5, -10, 0, 10, 0, -10, -5, 0, 0}));

  // No swings: turn to -force, then come back from +force.
  widget->Twist(0, 10, 0.25f);
  scene.Tick(0.25f);
  EXPECT_EQ(Rot(obj), -10);
  scene.Tick(0.125f);
  // The angle jumps from -10 to +10 at the start of the return, so halfway through it stands at 5
  // and not at -5.
  EXPECT_EQ(Rot(obj), 5);
  scene.Tick(0.125f);
  EXPECT_EQ(Rot(obj), 0);
}

TEST_F(FernwickAnimationTest, EffectsWithZeroForceLeaveTheElementInPlace) {
  obj->rect().SetAnchoredPosition({12, 0});
  widget->Shake(12, 3, 0, 0.25f);
  widget->Twist(3, 0, 0.25f);
  // Ten frames are 2.5 s, longer than either effect, so the ends of both are covered as well.
  std::vector<float> xs = Record(10, X);
  EXPECT_EQ(xs, std::vector<float>(10, 12));
  EXPECT_EQ(Rot(obj), 0);
}

TEST_F(FernwickAnimationTest, FadeGroupIsFoundOrAddedOnceAndCached) {
  FadeGroup* group = widget->CG();
  ASSERT_NE(group, nullptr);
  // Asking again must give the same group and not add a second one to the object.
  EXPECT_EQ(widget->CG(), group);
  EXPECT_EQ(obj->GetComponents<FadeGroup>().size(), 1u);
  EXPECT_EQ(&widget->RectT(), &obj->rect());
}

TEST_F(FernwickAnimationTest, SwapTextFadesOutSwapsAndFadesBackIn) {
  auto* label = obj->AddComponent<Text>();
  label->SetText("old");
  label->SetColor({0.2f, 0.4f, 0.6f, 1});
  UIAnimation::SwapText(label, "new", 1);
  scene.Tick(0.25f);
  EXPECT_EQ(label->text(), "old");
  // The swap comes at half of the 1 s, when the old text has faded out fully, so the change itself
  // is not seen.
  scene.Tick(0.25f);
  EXPECT_EQ(label->text(), "new");
  EXPECT_EQ(label->color().a, 0);
  scene.Tick(0.5f);
  EXPECT_EQ(label->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  // The colour is restored at 1 s; one further tick shows that the animation's component has gone.
  scene.Tick(0.25f);
  EXPECT_EQ(obj->GetComponents<UIAnimation>().size(), 0u);
}

// ---- pool ----

class FernwickPoolTest : public FernwickAnimationTest {
 protected:
  GameObject* container = Fernwick::ObjectPool::CreatePoolContainer(scene.Canvas(), "pool");
  // The factory creates its objects in the fixture's scene, so the item must not be used after the
  // fixture is gone.
  Prefab item{"item", [this](GameObject* parent) { return scene.CreateObject("item", parent); }};
};

TEST_F(FernwickPoolTest, DeactivateModeHidesNewObjectsAndReportsInstantiation) {
  EXPECT_FALSE(container->activeSelf());
  Fernwick::ObjectPool pool(item, 1, container);
  ASSERT_EQ(pool.poolObjects.size(), 1u);
  EXPECT_TRUE(pool.poolObjects[0]->isInPool);
  EXPECT_FALSE(pool.poolObjects[0]->gameObject()->activeSelf());

  // Starts with the opposite of the expected answer, so the check fails if GetObject leaves it
  // unwritten.
  bool instantiated = true;
  GameObject* a = pool.GetObject(obj, instantiated);
  EXPECT_FALSE(instantiated);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->parent(), obj);
  // The pool's one prepared object is out, so this request has to create another.
  GameObject* b = pool.GetObject(instantiated);
  EXPECT_TRUE(instantiated);
  EXPECT_NE(a, b);

  // Returning both hides the object and moves it back under the container; the next request gets
  // the same one.
  pool.ReturnObjectToPool(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(a->parent(), container);
  EXPECT_EQ(pool.GetObject(), a);
}

// With many objects out, the one returned is the one handed out next: nothing new is made. (How
// the cost stays flat as the pool grows is measured by bench/pool_acquire.)
TEST_F(FernwickPoolTest, AReturnedObjectIsHandedOutAgainWhateverThePoolHoldsOut) {
  Fernwick::ObjectPool pool(item, 0, container);
  GameObject* holder = scene.CreateObject("holder", obj);
  GameObject* cycled = nullptr;
  // Keeps the last of the 500, while the other 499 stay out for the whole test.
  for (int i = 0; i < 500; ++i) cycled = pool.GetObject(holder);
  for (int i = 0; i < 50; ++i) {
    pool.ReturnObjectToPool(cycled);
    bool instantiated = true;
    GameObject* next = pool.GetObject(holder, instantiated);
    EXPECT_FALSE(instantiated);
    EXPECT_EQ(next, cycled);
    cycled = next;
  }
}

TEST_F(FernwickPoolTest, FadeGroupModeNeverDeactivates) {
  // In this mode a waiting object stays active and is hidden by its fade group: alpha 0, taking no
  // input and letting it through to what lies behind.
  Fernwick::ObjectPool pool(item, 2, container, Fernwick::ObjectPool::PoolBehaviour::FadeGroup);
  for (auto& po : pool.poolObjects) {
    GameObject* o = po->gameObject();
    auto* group = o->GetComponent<FadeGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksInput);
  }
  GameObject* shown = pool.GetObject(obj);
  auto* group = shown->GetComponent<FadeGroup>();
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(group->blocksInput);
  // Hidden again by alpha alone; the object is still active.
  pool.ReturnAllObjectsToPool();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(FernwickPoolTest, ForeignObjectsAndObjectsOfAGonePoolAreWarnedAbout) {
  LogCapture log;
  Fernwick::ObjectPool pool(item, 0, container);
  pool.ReturnObjectToPool(obj);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ObjectPool] ReturnToPool: The widget does not belong to any pool."));

  GameObject* orphan = nullptr;
  {
    Fernwick::ObjectPool shortLived(item, 0, container);
    // Still out when its pool is destroyed at the end of the block. The object itself belongs to
    // the scene and lives on.
    orphan = shortLived.GetObject(obj);
  }
  // Drops the first warning, so the count of 1 belongs to the orphan.
  log.Clear();
  pool.ReturnObjectToPool(orphan);  // its pool is gone: warned, not followed
  EXPECT_EQ(log.Count("does not belong to any pool."), 1);
  EXPECT_TRUE(orphan->activeSelf());

  GameObject* mine = pool.GetObject(obj);
  // Reaches objects that are handed out as well as waiting ones, so mine is destroyed although it
  // was not returned.
  pool.DestroyAllObjects();
  EXPECT_TRUE(pool.poolObjects.empty());
  // The children are counted after a tick, by which time the destroyed object has left its parent.
  scene.Tick(0.1f);
  EXPECT_EQ(obj->childCount(), 1);  // only the orphan is left
  (void)mine;
}

}  // namespace
