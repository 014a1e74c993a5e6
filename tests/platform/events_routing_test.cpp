// Routing of pointer input: press, drag, release and click; buttons, scroll views, touch count,
// swipes, keys and application notices.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

constexpr float kFrame = 1 / 60.f;

class Recorder : public Component, public PointerHandler {
 public:
  explicit Recorder(std::vector<std::string>& log) : log_(log) {}
  bool drags = true;
  int lastTouchCount = -1;
  Vec2 lastPosition;
  GameObject* lastPressed = nullptr;

  void OnPointerDown(PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("click", d); }
  void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
  void OnDrag(PointerEventData& d) override { Note("drag", d); }
  void OnEndDrag(PointerEventData& d) override { Note("end", d); }
  bool HandlesDrag() const override { return drags; }

 private:
  void Note(const char* what, PointerEventData& d) {
    log_.push_back(name() + ":" + what);
    lastTouchCount = d.TouchCount();
    lastPosition = d.position;
    lastPressed = d.pressed;
  }
  std::vector<std::string>& log_;
};

class FocusProbe : public Component {
 public:
  std::vector<bool> focus;

 protected:
  void OnFocus(bool focused) override { focus.push_back(focused); }
};

struct Fixture {
  Scene scene;
  EventSystem& events = scene.Service<EventSystem>();
  std::vector<std::string> log;

  void Send(std::initializer_list<InputEvent> input) {
    for (const auto& e : input) {
      events.QueueInput(e);
      scene.Tick(kFrame);
    }
  }
};

TEST(EventsRouting, PressDragAndReleaseStayWithThePressedHandler) {
  Fixture f;
  GameObject* pad = Panel(f.scene, "pad", nullptr, {100, 100, 200, 200});
  auto* recorder = pad->AddComponent<Recorder>(f.log);
  Panel(f.scene, "face", pad, {50, 50, 100, 100});  // no handler: the press goes up to the pad

  // A tap: still under the drag threshold, released over the pad.
  f.Send({Down({200, 200}), Move({204, 203}), Up({204, 203})});
  EXPECT_EQ(f.log, (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));
  EXPECT_EQ(recorder->lastPosition, (Vec2{204, 203})) << "handlers see screen points, y up";
  EXPECT_EQ(recorder->lastPressed, pad);

  // A drag that leaves the pad and ends elsewhere: the pad keeps it, and there is no click.
  f.log.clear();
  f.Send({Down({200, 200}), Move({250, 200}), Move({700, 900}), Up({700, 900})});
  EXPECT_EQ(f.log, (std::vector<std::string>{"pad:down", "pad:begin", "pad:drag", "pad:drag", "pad:up", "pad:end"}));

  // Pressed outside, released on the pad: nobody hears anything.
  f.log.clear();
  f.Send({Down({700, 900}), Move({200, 200}), Up({200, 200})});
  EXPECT_TRUE(f.log.empty());

  // The pressed object goes away mid-press (a popup closes): the rest of the press is dropped.
  f.log.clear();
  f.Send({Down({200, 200})});
  f.scene.Destroy(pad);
  f.scene.Tick(kFrame);  // destruction takes effect at the end of the frame
  f.Send({Move({300, 300}), Up({300, 300})});
  EXPECT_EQ(f.log, std::vector<std::string>{"pad:down"});
  EXPECT_EQ(f.events.TouchCount(), 0);
}

TEST(EventsRouting, HandlersAddedRemovedOrDisabledAreFoundAtOnce) {
  Fixture f;
  GameObject* pad = Panel(f.scene, "pad", nullptr, {100, 100, 200, 200});
  pad->AddComponent<Recorder>(f.log);
  GameObject* face = Panel(f.scene, "face", pad, {50, 50, 100, 100});
  auto tap = [&] {
    f.log.clear();
    f.Send({Down({200, 200}), Up({200, 200})});
    return f.log;
  };
  ASSERT_EQ(tap(), (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));

  // A handler added later, after frames of raycasts, takes the press from the enclosing one.
  auto* onFace = face->AddComponent<Recorder>(f.log);
  EXPECT_EQ(tap(), (std::vector<std::string>{"face:down", "face:up", "face:click"}));
  // Disabled, it is passed over; enabled again, it is back.
  onFace->SetEnabled(false);
  EXPECT_EQ(tap(), (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));
  onFace->SetEnabled(true);
  EXPECT_EQ(tap(), (std::vector<std::string>{"face:down", "face:up", "face:click"}));
  // Removed, it is passed over as soon as it is marked, before it actually goes.
  f.scene.Destroy(onFace);
  EXPECT_EQ(tap(), (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));
  // The face's image stops being a raycast target: the pad's own image is hit instead.
  f.scene.Destroy(face->GetComponent<Image>());
  f.scene.Tick(kFrame);
  EXPECT_EQ(tap(), (std::vector<std::string>{"pad:down", "pad:up", "pad:click"}));
  EXPECT_EQ(f.events.RaycastTop({200, 200}), pad);
  // A fade group that blocks nothing lets the press through to nobody.
  pad->AddComponent<FadeGroup>()->blocksInput = false;
  EXPECT_TRUE(tap().empty());
}

TEST(EventsRouting, ButtonsClickOnReleaseOverThemselvesOnly) {
  Fixture f;
  GameObject* a = Panel(f.scene, "a", nullptr, {0, 0, 200, 200});
  GameObject* b = Panel(f.scene, "b", nullptr, {300, 0, 200, 200});
  auto* buttonA = a->AddComponent<Button>();
  auto* buttonB = b->AddComponent<Button>();
  int clicksA = 0, clicksB = 0;
  buttonA->onClick.Add([&] { ++clicksA; });
  buttonB->onClick.Add([&] { ++clicksB; });

  f.Send({Down({100, 100})});
  EXPECT_FLOAT_EQ(a->rect().localScale().x, 0.95f) << "held";
  f.Send({Up({100, 100})});
  EXPECT_EQ(clicksA, 1);
  EXPECT_FLOAT_EQ(a->rect().localScale().x, 1.0f);

  f.Send({Down({100, 100}), Move({400, 100}), Up({400, 100})});
  EXPECT_EQ(clicksA, 1) << "dragged off a: no click";
  EXPECT_EQ(clicksB, 0) << "b was not pressed";
  EXPECT_FLOAT_EQ(a->rect().localScale().x, 1.0f);

  // Interactable off through a fade group above: no click and no pressed look.
  GameObject* group = Place(f.scene, "group", nullptr, {0, 0, 1080, 1920});
  b->SetParent(group);
  group->AddComponent<FadeGroup>()->interactable = false;
  EXPECT_FALSE(buttonB->IsInteractable());
  f.Send({Down({400, 100})});
  EXPECT_FLOAT_EQ(b->rect().localScale().x, 1.0f);
  f.Send({Up({400, 100})});
  EXPECT_EQ(clicksB, 0);
  group->GetComponent<FadeGroup>()->interactable = true;
  f.Send({Down({400, 100}), Up({400, 100})});
  EXPECT_EQ(clicksB, 1);
}

TEST(EventsRouting, DragInsideAScrollViewScrollsInsteadOfClicking) {
  Fixture f;
  GameObject* view = Panel(f.scene, "view", nullptr, {0, 0, 400, 400});
  auto* scroll = view->AddComponent<ScrollView>();
  GameObject* content = Place(f.scene, "content", view, {0, -600, 400, 1000});  // top at the view's top
  scroll->content = content;
  auto* button = Panel(f.scene, "item", content, {0, 900, 400, 100})->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

  f.Send({Down({200, 350}), Up({200, 350})});
  EXPECT_EQ(clicks, 1) << "a tap on a list item still clicks";

  f.Send({Down({200, 350}), Move({200, 370}), Move({200, 450})});
  EXPECT_NEAR(content->rect().anchoredPosition().y, -600 + 100, 0.01f) << "the content follows the finger";
  f.Send({Up({200, 450})});
  EXPECT_EQ(clicks, 1) << "a drag is a scroll, not a click";
  EXPECT_GT(content->rect().anchoredPosition().y, -500) << "and coasts on after the release";
  EXPECT_FLOAT_EQ(button->rectTransform().localScale().x, 1.0f) << "the cancelled press let go";
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.01f) << "bottom of the content at the bottom";

  // Dragged past the end, the content springs back.
  scroll->StopMovement();
  f.Send({Down({200, 200}), Move({200, 300}), Move({200, 400}), Up({200, 400})});
  EXPECT_GT(content->rect().anchoredPosition().y, 0);
  for (int i = 0; i < 120; ++i) f.scene.Tick(kFrame);
  EXPECT_NEAR(content->rect().anchoredPosition().y, 0, 0.5f);

  // The wheel scrolls by lines; up shows what is above.
  InputEvent wheel;
  wheel.type = InputEvent::Type::Scroll;
  wheel.position = {200, 1920 - 200};
  wheel.scroll = {0, 1};
  f.Send({wheel});
  EXPECT_NEAR(content->rect().anchoredPosition().y, -scroll->scrollSensitivity, 0.5f);
}

TEST(EventsRouting, SliderFollowsThePointerOnItsTrack) {
  Fixture f;
  auto* slider = Panel(f.scene, "slider", nullptr, {100, 100, 500, 50})->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
  f.Send({Down({200, 120}), Move({340, 120}), Move({2000, 120}), Up({2000, 120})});
  EXPECT_EQ(seen, (std::vector<float>{2, 5, 10}));
}

TEST(EventsRouting, TouchCountCountsPointersDown) {
  Fixture f;
  GameObject* pad = Panel(f.scene, "pad", nullptr, {0, 0, 1080, 1920});
  auto* recorder = pad->AddComponent<Recorder>(f.log);
  f.Send({Down({100, 100}, 1)});
  EXPECT_EQ(recorder->lastTouchCount, 1);
  f.Send({Down({500, 500}, 2)});
  EXPECT_EQ(recorder->lastTouchCount, 2);
  EXPECT_EQ(f.events.TouchCount(), 2);
  f.Send({Up({100, 100}, 1)});
  EXPECT_EQ(recorder->lastTouchCount, 2) << "the releasing finger still counts in its own release";
  EXPECT_EQ(f.events.TouchCount(), 1);
  EXPECT_TRUE(f.events.IsPointerDown(2));

  // Losing focus lets go of every pointer: a release we never hear must not stick.
  auto* probe = pad->AddComponent<FocusProbe>();
  InputEvent focus;
  focus.type = InputEvent::Type::Focus;
  focus.flag = false;
  f.Send({focus});
  EXPECT_EQ(f.events.TouchCount(), 0);
  EXPECT_EQ(probe->focus, std::vector<bool>{false});
  EXPECT_EQ(f.log.back(), "pad:up");
}

struct SwipeCase {
  Vec2 to;
  int frames;  // duration of the stroke
  std::optional<SwipeDirection> expected;
};

TEST(EventsRouting, SwipeNeedsAFastLongStroke) {
  const Vec2 from{540, 960};
  const std::vector<SwipeCase> cases = {
      {{840, 980}, 10, SwipeDirection::Right}, {{240, 900}, 10, SwipeDirection::Left},
      {{560, 1300}, 10, SwipeDirection::Up},   {{540, 600}, 10, SwipeDirection::Down},
      {{600, 960}, 10, std::nullopt},  // too short
      {{840, 960}, 60, std::nullopt},  // too slow
  };
  for (const auto& c : cases) {
    Fixture f;
    std::vector<SwipeDirection> swipes;
    f.events.onSwipe.Add([&](SwipeDirection d) { swipes.push_back(d); });
    f.Send({Down(from)});
    for (int i = 1; i < c.frames; ++i) f.scene.Tick(kFrame);
    f.Send({Move(c.to), Up(c.to)});
    std::vector<SwipeDirection> expected;
    if (c.expected) expected.push_back(*c.expected);
    EXPECT_EQ(swipes, expected) << "to " << c.to.x << "," << c.to.y << " in " << c.frames << " frames";
  }
}

TEST(EventsRouting, BackKeysAndTextReachTheirEvents) {
  Fixture f;
  int backs = 0;
  std::vector<std::string> keys, texts;
  f.events.onBack.Add([&] { ++backs; });
  f.events.onKey.Add([&](const std::string& k) { keys.push_back(k); });
  f.events.onText.Add([&](const std::string& t) { texts.push_back(t); });
  InputEvent back, key, text;
  back.type = InputEvent::Type::Back;
  key.type = InputEvent::Type::Key;
  key.key = "Return";
  text.type = InputEvent::Type::Text;
  text.text = "é";
  f.Send({back, key, text});
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(keys, std::vector<std::string>{"Return"});
  EXPECT_EQ(texts, std::vector<std::string>{"é"});
}

}  // namespace
