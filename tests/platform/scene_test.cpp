// Scene objects, components, their lifecycle and the frame's routines.
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

using namespace Platform;

namespace {

// Drives a Scene by hand with Tick and checks what its components, routines and rectangles did.
// Probe writes its lifecycle callbacks into one shared list, g_calls, so their order across
// several objects can be compared; the fixture empties the list before each test, and tests empty
// it again between steps. RoutineOwner notes frame numbers around its co_await points, which shows
// in which frame a routine resumed. The last tests compare rectangle placement with coordinates
// worked out by hand.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  int updates = 0;
  float lastDt = 0;

 protected:
  void OnCreate() override { g_calls.push_back(tag_ + ":create"); }
  void OnEnable() override { g_calls.push_back(tag_ + ":enable"); }
  void OnStart() override { g_calls.push_back(tag_ + ":start"); }
  // Updates are counted instead of logged, so g_calls holds only the one-off transitions and stays
  // comparable after a Tick.
  void OnUpdate(float dt) override {
    ++updates;
    lastDt = dt;
  }
  void OnDisable() override { g_calls.push_back(tag_ + ":disable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ":destroy"); }

 private:
  std::string tag_;
};

class RoutineOwner : public Component {
 public:
  std::vector<std::string> log;
  // Passes through a one-frame wait, a timed wait and a nested routine in turn; the frame number
  // in each entry is taken at the moment of resuming.
  Routine Steps() {
    log.push_back("begin@" + std::to_string(scene().FrameCount()));
    co_await NextFrame();
    log.push_back("next@" + std::to_string(scene().FrameCount()));
    co_await Wait(0.5f);
    log.push_back("waited@" + std::to_string(scene().FrameCount()));
    co_await Child();
    log.push_back("after-child@" + std::to_string(scene().FrameCount()));
  }
  Routine Child() {
    log.push_back("child@" + std::to_string(scene().FrameCount()));
    co_await NextFrame();
    log.push_back("child-end@" + std::to_string(scene().FrameCount()));
  }
  // Never ends by itself, so it can only be stopped from outside. The count goes up before the
  // wait, so starting the routine already adds one.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine AtEnd() {
    co_await EndOfFrame();
    endFrame = scene().FrameCount();
  }
  int ticks = 0;
  // No frame has the number -1, so this value means the routine has not resumed yet.
  int endFrame = -1;
};

struct SceneTest : ::testing::Test {
  void SetUp() override { g_calls.clear(); }
  Scene scene;
};

}  // namespace

TEST_F(SceneTest, LifecycleOrderFollowsActivation) {
  GameObject* parent = scene.CreateObject("parent");
  // Switched off before the child and the probes exist, so the later activation has to create and
  // enable everything, parent first.
  parent->SetActive(false);
  GameObject* child = scene.CreateObject("child", parent);
  auto* a = parent->AddComponent<Probe>("a");
  auto* b = child->AddComponent<Probe>("b");
  EXPECT_TRUE(g_calls.empty()) << "nothing is created while inactive";

  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
  g_calls.clear();
  // OnStart waits for the first Tick after enabling, and the first OnUpdate follows within that
  // same Tick.
  scene.Tick(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:start", "b:start"}));
  EXPECT_EQ(a->updates, 1);
  EXPECT_FLOAT_EQ(b->lastDt, 0.1f);

  g_calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:disable", "b:disable"}));
  scene.Tick(0.1f);
  EXPECT_EQ(a->updates, 1) << "inactive components do not update";

  g_calls.clear();
  // Disabled while its parent is inactive, so no second "b:disable" is logged, and reactivating
  // the parent wakes only a.
  b->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:enable"})) << "created once; disabled stays quiet";
}

TEST_F(SceneTest, DestructionIsDeferredAndWeakHandlesExpire) {
  GameObject* obj = scene.CreateObject("doomed");
  GameObject* kid = scene.CreateObject("kid", obj);
  kid->AddComponent<Probe>("k");
  // After the Tick that removes the objects the raw pointers must not be used; only these handles
  // can still be asked.
  Weak<GameObject> weakObj = obj->GetWeak();
  Weak<GameObject> weakKid = kid->GetWeak();
  scene.Tick(0.016f);
  g_calls.clear();
  // Only marks the object. The next Tick removes it together with its child, whose probe is
  // disabled before it is destroyed.
  scene.Destroy(obj);
  EXPECT_TRUE(weakObj) << "still there until the end of the frame";
  EXPECT_TRUE(obj->IsDestroyed());
  scene.Tick(0.016f);
  EXPECT_FALSE(weakObj);
  EXPECT_FALSE(weakKid);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"k:disable", "k:destroy"}));
  EXPECT_EQ(scene.Find("kid", true), nullptr);
}

TEST_F(SceneTest, RoutinesWaitOnGameTimeFramesAndChildren) {
  auto* owner = scene.CreateObject("o")->AddComponent<RoutineOwner>();
  owner->StartRoutine(owner->Steps());
  for (int i = 0; i < 40; ++i) scene.Tick(0.1f);
  // begin runs at once (frame 0); next frame is 1; 0.5 s of game time later is frame 6 (t=0.6 >= 0.1+0.5).
  EXPECT_EQ(owner->log,
            (std::vector<std::string>{"begin@0", "next@1", "waited@6", "child@6", "child-end@7", "after-child@7"}));
}

TEST_F(SceneTest, RoutinesStopWithHandleDeactivationAndDestruction) {
  GameObject* obj = scene.CreateObject("o");
  auto* owner = obj->AddComponent<RoutineOwner>();
  RoutineHandle h = owner->StartRoutine(owner->Forever());
  // StartRoutine runs the body up to its first co_await before it returns, so one tick is counted
  // without any Tick.
  EXPECT_EQ(owner->ticks, 1);
  scene.Tick(0.1f);
  EXPECT_EQ(owner->ticks, 2);
  EXPECT_TRUE(owner->IsRoutineRunning(h));
  owner->StopRoutine(h);
  scene.Tick(0.1f);
  EXPECT_EQ(owner->ticks, 2);
  EXPECT_FALSE(owner->IsRoutineRunning(h));

  // Starting raises the count from 2 to 3 at once; deactivation then stops the routine before the
  // Tick could make it 4.
  owner->StartRoutine(owner->Forever());
  obj->SetActive(false);
  scene.Tick(0.1f);
  EXPECT_EQ(owner->ticks, 3) << "deactivation stops routines";
  obj->SetActive(true);
  owner->StartRoutine(owner->Forever());
  scene.Destroy(obj);
  scene.Tick(0.1f);
  scene.Tick(0.1f);
  EXPECT_EQ(scene.RunningRoutineCount(), 0);

  LogCapture capture;
  auto* idle = scene.CreateObject("idle");
  auto* sleeper = idle->AddComponent<RoutineOwner>();
  idle->SetActive(false);
  // Starting on an inactive object is refused: the returned handle tests false and a message is
  // logged.
  EXPECT_FALSE(sleeper->StartRoutine(sleeper->Forever()));
  EXPECT_TRUE(capture.Contains("[Routine] Cannot start"));
}

TEST_F(SceneTest, EndOfFrameAndDelayedCalls) {
  auto* owner = scene.CreateObject("o")->AddComponent<RoutineOwner>();
  owner->StartRoutine(owner->AtEnd());
  EXPECT_EQ(owner->endFrame, -1);
  scene.Tick(0.1f);
  EXPECT_EQ(owner->endFrame, 1);

  int fired = 0;
  // Two ticks reach 0.2 s, short of 0.25 s; the third reaches 0.3 s and fires the call once.
  owner->Invoke([&] { ++fired; }, 0.25f);
  scene.Tick(0.1f);
  scene.Tick(0.1f);
  EXPECT_EQ(fired, 0);
  scene.Tick(0.1f);
  EXPECT_EQ(fired, 1);
  // One tick of 0.1 s would make this call due, but the owner is destroyed first.
  owner->Invoke([&] { ++fired; }, 0.1f);
  scene.Destroy(owner->gameObject());
  scene.Tick(0.1f);
  scene.Tick(0.1f);
  EXPECT_EQ(fired, 1) << "a delayed call dies with its owner";
}

// One row of anchors and offsets with the size and pivot position they must give. Size is the
// anchors' span of the parent plus sizeDelta: "stretch with insets" gives 400 - 30 = 370 by 200 -
// 20 = 180, and its pivot moves from 540 to 545 by the anchored offset.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Vec2 expectSize, expectWorldPivot;
};

TEST_F(SceneTest, RectTransformPlacementTable) {
  // Parent: 400 x 200 centred on the canvas (canvas centre is 540, 960).
  GameObject* parent = scene.CreateObject("parent");
  // The parent's edges are x 340 to 740 and y 860 to 1060 with y growing upwards, which is where
  // the table's corner positions come from.
  parent->rect().SetFixed({0.5f, 0.5f}, {400, 200});
  const RectCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 20}, {50, 20}, {540, 960}},
      {"offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -5}, {50, 20}, {50, 20}, {550, 955}},
      {"bottom-left anchor", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 20}, {50, 20}, {340, 860}},
      {"top-right anchor, pivot 1", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}, {50, 20}, {740, 1060}},
      {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {400, 200}, {540, 960}},
      {"stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {5, 0}, {-30, -20}, {370, 180}, {545, 960}},
      {"horizontal stretch at top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 40}, {400, 40}, {540, 1060}},
  };
  for (const auto& c : cases) {
    GameObject* o = scene.CreateObject(c.name, parent);
    auto& r = o->rect();
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.anchored);
    r.SetSizeDelta(c.sizeDelta);
    EXPECT_NEAR(r.Size().x, c.expectSize.x, 1e-3) << c.name;
    EXPECT_NEAR(r.Size().y, c.expectSize.y, 1e-3) << c.name;
    EXPECT_NEAR(r.Position().x, c.expectWorldPivot.x, 1e-3) << c.name;
    EXPECT_NEAR(r.Position().y, c.expectWorldPivot.y, 1e-3) << c.name;
  }
}

TEST_F(SceneTest, ConversionsAndReparentingKeepPlacement) {
  GameObject* a = scene.CreateObject("a");
  a->rect().SetFixed({0.5f, 0.5f}, {200, 200}, {100, 0});
  a->rect().SetLocalRotationZ(90);
  a->rect().SetLocalScale({2, 2, 1});
  GameObject* b = scene.CreateObject("b");
  b->rect().SetFixed({0, 0}, {10, 10}, {300, 300});

  // Local (10, 0) in a: scaled by 2, rotated 90 degrees -> (0, 20) from a's pivot (640, 960).
  Vec2 w = a->rect().TransformPoint({10, 0});
  EXPECT_NEAR(w.x, 640, 1e-3);
  EXPECT_NEAR(w.y, 980, 1e-3);
  Vec2 back = a->rect().ScreenToLocal(w);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  // The 200-wide square doubled reaches 200 to each side of its pivot, so 150 is inside; without
  // the scale it would reach only 100.
  EXPECT_TRUE(a->rect().ContainsScreenPoint({640 + 150, 960}));

  Vec2 before = b->rect().Position();
  // With true the world placement is kept, so b's local values must cancel a's quarter turn and
  // doubling: world rotation stays 0 and world scale stays 1.
  b->SetParent(a, true);
  EXPECT_NEAR(b->rect().Position().x, before.x, 1e-2);
  EXPECT_NEAR(b->rect().Position().y, before.y, 1e-2);
  EXPECT_NEAR(b->rect().WorldRotationZ(), 0, 1e-3);
  EXPECT_NEAR(b->rect().LossyScale().x, 1, 1e-4);

  Vec2 anchoredBefore = b->rect().anchoredPosition();
  // With false the anchored position is kept instead, so the place on screen may change.
  b->SetParent(scene.Canvas(), false);
  EXPECT_EQ(b->rect().anchoredPosition(), anchoredBefore) << "local placement kept";

  // Sibling order.
  GameObject* c = scene.CreateObject("c");
  EXPECT_EQ(c->SiblingIndex(), scene.Canvas()->childCount() - 1);
  c->SetAsFirstSibling();
  EXPECT_EQ(scene.Canvas()->child(0), c);
  LogCapture capture;
  a->SetParent(b, true);  // b is a's descendant? no: b is now under the canvas
  b->SetParent(a, true);
  a->SetParent(b, true);  // now a cycle
  EXPECT_TRUE(capture.Contains("own descendant"));
}
