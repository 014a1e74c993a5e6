// The tween service on the virtual clock: timing, delays, loops, cancelling and lifetimes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/FadeGroup.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"

using namespace Platform;

namespace {

// Runs tweens by ticking a scene by hand and checks what they do to objects, callbacks and ids.
// The fixture gives each test its own scene, tween service and object; a test starts tweens
// through the service, calls Ticks to move time on, then reads the object or the values its
// callbacks recorded. The property table instead builds a scene per row, so that rows cannot
// affect each other. Swatch draws nothing and exists only as a Graphic whose colour and alpha can
// be tweened.
class Swatch : public Graphic {
 public:
  void Draw(DrawContext&) override {}
};

class TweenTest : public ::testing::Test {
 protected:
  // The scene must stay the first member: the two below are initialised from it, and members are
  // built in the order they are declared.
  Scene scene;
  TweenService& tweens = scene.Service<TweenService>();
  GameObject* obj = scene.CreateObject("obj");

  // A quarter second is exact in binary, so four ticks add up to exactly 1 s and tweens end on a
  // known frame with no rounding left over.
  void Ticks(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
};

// Each property tween over 1 s (linear) read back as one number.
struct PropertyCase {
  const char* name;
  // Returns the id rather than the descriptor, because the descriptor's type differs with the kind
  // of value; the loop attaches its completion callback through the id.
  std::function<TweenId(TweenService&, GameObject*)> start;
  std::function<float(GameObject*)> read;
  float from, to;
};

TEST_F(TweenTest, PropertyTweensReachTheirTargetOnTheLastFrame) {
  const PropertyCase cases[] = {
      {"move",
       [](TweenService& t, GameObject* o) {
         // Move works in canvas space, where a new object without a parent sits at x 540, so
         // halfway to 740 it must read 640.
         return t.Move(o, {740, 960}, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->rect().Position().x; }, 540, 740},
      {"move-local",
       [](TweenService& t, GameObject* o) {
         return t.MoveLocal(o, {0, -80}, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->rect().anchoredPosition().y; }, 0, -80},
      {"move-local-y", [](TweenService& t, GameObject* o) { return t.MoveLocalY(o, 40, 1).SetEase(Ease::Linear).Id(); },
       [](GameObject* o) { return o->rect().anchoredPosition().y; }, 0, 40},
      {"rotate", [](TweenService& t, GameObject* o) { return t.Rotate(o, 90, 1).SetEase(Ease::Linear).Id(); },
       [](GameObject* o) { return o->rect().localRotationZ(); }, 0, 90},
      {"scale",
       [](TweenService& t, GameObject* o) {
         return t.Scale(o, {3, 3, 3}, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->rect().localScale().z; }, 1, 3},
      {"size",
       [](TweenService& t, GameObject* o) {
         return t.Size(o, {100, 300}, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->rect().sizeDelta().y; }, 100, 300},
      {"graphic colour",
       [](TweenService& t, GameObject* o) {
         // The component is added here, on the row's own object, and the read function finds it
         // again with GetComponent.
         return t.TweenColor(o->AddComponent<Swatch>(), {0, 0, 0, 1}, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->GetComponent<Swatch>()->color().g; }, 1, 0},
      {"graphic alpha",
       [](TweenService& t, GameObject* o) {
         return t.Alpha(o->AddComponent<Swatch>(), 0, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->GetComponent<Swatch>()->alpha(); }, 1, 0},
      {"fade group alpha",
       [](TweenService& t, GameObject* o) {
         return t.Alpha(o->AddComponent<FadeGroup>(), 0, 1).SetEase(Ease::Linear).Id();
       },
       [](GameObject* o) { return o->GetComponent<FadeGroup>()->alpha; }, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    auto& t = s.Service<TweenService>();
    GameObject* o = s.CreateObject("o");
    int completed = 0;
    TweenId id = c.start(t, o);
    t.SetOnComplete(id, [&] { ++completed; });
    EXPECT_NEAR(c.read(o), c.from, 1e-3f);
    s.Tick(0.25f);
    s.Tick(0.25f);
    // Two of four ticks have passed and the ease is linear, so the value is the plain average of
    // both ends.
    EXPECT_NEAR(c.read(o), (c.from + c.to) / 2, 1e-3f);
    s.Tick(0.25f);
    EXPECT_TRUE(t.IsTweening(o));
    EXPECT_EQ(completed, 0);
    s.Tick(0.25f);
    // The fourth tick must do everything at once: write the target value, call the completion
    // callback once and drop the tween, so that neither the object nor the id reports it any more.
    EXPECT_NEAR(c.read(o), c.to, 1e-4f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsTweening(o));
    EXPECT_FALSE(t.IsTweening(id));
  }
}

TEST_F(TweenTest, DefaultCurveIsEaseOutQuadAndValueTweensReportEveryFrame) {
  std::vector<float> seen;
  tweens.Value(obj, 0.f, 100.f, 1, [&](float v) { seen.push_back(v); });
  Ticks(4);
  // Stops the test here if frames are missing, since the lines below index into the list.
  ASSERT_EQ(seen.size(), 4u);
  // No ease was set: half the time gives 1 - 0.5^2 = 0.75 of the way to 100.
  EXPECT_NEAR(seen[1], 75, 1e-3f);
  EXPECT_EQ(seen[3], 100);

  Vec3 last{};
  Color lastColor{};
  // A value tween may run without a target object; it then lives only by its duration.
  tweens.Value(nullptr, Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.5f, [&](Vec3 v) { last = v; }).SetEase(Ease::Linear);
  tweens.Value(nullptr, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.5f).SetOnUpdate([&](Color c) { lastColor = c; });
  Ticks(1);
  EXPECT_NEAR(last.z, 3, 1e-4f);
  Ticks(1);
  EXPECT_EQ(last, (Vec3{2, 4, 6}));
  EXPECT_EQ(lastColor, (Color{1, 1, 1, 1}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenTheTweenStarts) {
  tweens.MoveLocalX(obj, 100, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Ticks(1);
  obj->rect().SetAnchoredPosition({20, 0});  // moved during the delay: the tween starts from here
  // This tick uses up the 0.5 s delay exactly and leaves no time over, so the object still stands
  // at 20.
  Ticks(1);
  EXPECT_EQ(obj->rect().anchoredPosition().x, 20);
  Ticks(1);
  // Half of the 0.5 s has run: 20 + (100 - 20) / 2 = 60. A start value taken at the call would
  // give 50.
  EXPECT_NEAR(obj->rect().anchoredPosition().x, 60, 1e-4f);
  Ticks(1);
  EXPECT_EQ(obj->rect().anchoredPosition().x, 100);
  EXPECT_FALSE(tweens.IsTweening(obj));
}

TEST_F(TweenTest, PingPongCountsRoundTripsAndForeverNeverCompletes) {
  std::vector<float> seen;
  int completed = 0;
  tweens.Value(obj, 0.f, 1.f, 0.5f, [&](float v) { seen.push_back(v); })
      .SetEase(Ease::Linear)
      .SetLoopPingPong(2)
      .SetOnComplete([&] { ++completed; });
  Ticks(12);
  // A leg takes two ticks and a round trip four, so two trips report 8 values; the other 4 of the
  // 12 ticks must add none.
  const std::vector<float> expected{0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(completed, 1);

  int forever = 0;
  TweenId id = tweens.Scale(obj, {2, 2, 2}, 0.25f).SetLoopPingPong(-1).SetOnComplete([&] { ++forever; }).Id();
  // Each tick is as long as one leg, so 101 ticks are 101 legs.
  Ticks(101);
  EXPECT_TRUE(tweens.IsTweening(id));
  EXPECT_EQ(obj->rect().localScale().x, 2);  // odd number of legs: at the far end
  EXPECT_EQ(forever, 0);
}

TEST_F(TweenTest, CancelByObjectTakesEverythingOnItAndCancelByIdOnlyOne) {
  GameObject* other = scene.CreateObject("other");
  auto* group = obj->AddComponent<FadeGroup>();
  int calls = 0;
  tweens.MoveLocal(obj, {50, 50}, 1).SetOnComplete([&] { ++calls; });
  // The target is a component, yet cancelling its object must stop this tween as well.
  tweens.Alpha(group, 0, 1).SetOnComplete([&] { ++calls; });
  tweens.Value(obj, 0.f, 1.f, 1).SetOnComplete([&] { ++calls; });
  tweens.DelayedCall(
      0.5f, [&] { ++calls; }, obj);
  TweenId keep = tweens.Rotate(other, 45, 1).Id();
  TweenId drop = tweens.Scale(other, {2, 2, 2}, 1).Id();
  Ticks(1);
  tweens.Cancel(obj);
  tweens.Cancel(drop);
  // Taken after the cancel: a cancelled tween leaves its object where it got to, neither at the
  // start nor at the target.
  Vec2 stoppedAt = obj->rect().anchoredPosition();
  // Two more seconds, past the end of everything started above, so a callback that survived the
  // cancel would have fired.
  Ticks(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(obj->rect().anchoredPosition(), stoppedAt);
  EXPECT_FALSE(tweens.IsTweening(obj));
  EXPECT_EQ(other->rect().localRotationZ(), 45);
  // One tick of the default curve gives 1 - 0.75^2 = 0.4375, so the scale stopped near 1.44.
  EXPECT_LT(other->rect().localScale().x, 2);
  EXPECT_FALSE(tweens.IsTweening(keep));
}

TEST_F(TweenTest, StaleIdsDoNotReachTheTweenThatReusedTheirSlot) {
  TweenId first = tweens.Value(obj, 0.f, 1.f, 0.25f).Id();
  // One tick finishes the first tween, which leaves its slot free for the next one.
  Ticks(1);
  ASSERT_FALSE(tweens.IsTweening(first));
  TweenId second = tweens.Value(obj, 0.f, 1.f, 1).Id();
  EXPECT_NE(first, second);
  // The old id must match nothing now, even where the second tween took over the first one's slot.
  tweens.Cancel(first);
  EXPECT_TRUE(tweens.IsTweening(second));
}

TEST_F(TweenTest, DestroyedTargetsEndQuietlyAndInactiveObjectsKeepTweening) {
  auto* swatch = obj->AddComponent<Swatch>();
  GameObject* doomed = scene.CreateObject("doomed");
  int calls = 0;
  tweens.TweenColor(swatch, {0, 0, 0, 0}, 1).SetOnComplete([&] { ++calls; });
  tweens.MoveLocal(doomed, {10, 10}, 1).SetOnComplete([&] { ++calls; }).SetOnUpdate([&](Vec2) { ++calls; });
  tweens.DelayedCall(
      0.5f, [&] { ++calls; }, doomed);
  GameObject* sleeper = scene.CreateObject("sleeper");
  sleeper->SetActive(false);
  tweens.MoveLocalX(sleeper, 30, 0.5f);

  // Only the component goes and its object lives on, so the colour tween has to watch the
  // component itself.
  scene.Destroy(swatch);
  scene.Destroy(doomed);
  Ticks(8);
  EXPECT_EQ(calls, 0);
  // Zero covers both groups: tweens with destroyed targets were dropped, and the sleeper's ran to
  // its end.
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(sleeper->rect().anchoredPosition().x, 30);
}

TEST_F(TweenTest, DelayedCallsCountGameTimeUnlessToldOtherwise) {
  std::vector<std::string> fired;
  tweens.DelayedCall(0.5f, [&] { fired.push_back("game"); });
  TweenId cancelled = tweens.DelayedCall(0.25f, [&] { fired.push_back("cancelled"); });
  tweens.Value(nullptr, 0.f, 1.f, 0.5f).SetUseUnscaledTime().SetOnComplete([&] { fired.push_back("real"); });
  tweens.Cancel(cancelled);
  // Each 0.25 s tick now counts as 0.125 s of game time. After two ticks the unscaled tween has
  // its 0.5 s, while the game-time call stands at 0.25 s and needs two ticks more.
  scene.timeScale = 0.5f;
  Ticks(2);
  EXPECT_EQ(fired, std::vector<std::string>{"real"});
  Ticks(2);
  EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenTest, TweensStartedFromCallbacksBeginOnTheNextFrame) {
  // A chain: each completion starts the next leg, which must not skip a frame's worth of time.
  std::vector<float> xs;
  tweens.MoveLocalX(obj, 10, 0.5f).SetEase(Ease::Linear).SetOnComplete([&] {
    tweens.MoveLocalX(obj, 0, 0.5f).SetEase(Ease::Linear);
  });
  for (int i = 0; i < 4; ++i) {
    scene.Tick(0.25f);
    xs.push_back(obj->rect().anchoredPosition().x);
  }
  // The first leg ends on frame 2 at 10, and the second moves only from frame 3. If it also
  // advanced in the frame that started it, the second value would be 5.
  EXPECT_EQ(xs, (std::vector<float>{5, 10, 5, 0}));
}

TEST_F(TweenTest, NullTargetsAndMismatchedCallbacksAreRefusedWithAWarning) {
  // Must exist before the calls below, or their warnings would not be captured.
  LogCapture log;
  auto t = tweens.Move(nullptr, {1, 1}, 1);
  EXPECT_FALSE(t);
  t.SetEase(Ease::EaseInBack).SetOnComplete([] {});  // harmless on an empty descriptor
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[TweenService] Move"));
  TweenId id = tweens.Rotate(obj, 10, 1).Id();
  // A rotation does not report colours, so this callback can never be called and is refused.
  tweens.SetOnUpdate(id, TweenService::UpdateFn(std::function<void(Color)>([](Color) {})));
  EXPECT_TRUE(log.Contains("does not match"));
  // Only the rotation counts: the refused Move started nothing, and the refused callback did not
  // stop the tween it was meant for.
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

}  // namespace
