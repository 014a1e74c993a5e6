// Keyboard focus: what Tab and the arrows reach and in which order, Return pressing like a tap,
// the ring coming and going, a layer above taking focus and giving it back, lists scrolling in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/KeyActivated.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

// Puts controls in a small scene, sends key and pointer events through the EventSystem and checks
// which control KeyboardFocus then holds. A Fixture owns the scene with a screen, a popup and a
// separate ring layer; Key and Send queue an event and tick one frame, and Focused and Visit read
// the result by name. Rects are x, y, width, height with y growing upwards, so a control at y 1500
// is read before one at y 1200.
constexpr float kFrame = 1 / 60.f;

// A control that acts on the key itself: the press calls ActivateByKey at once, where a Button is
// held down for some frames first.
class Switch : public Component, public PointerHandler, public KeyActivated {
 public:
  int flips = 0;
  void ActivateByKey() override { ++flips; }
};

struct Fixture {
  Scene scene;
  EventSystem& events = scene.Service<EventSystem>();
  GameObject* screen = Place(scene, "screen", nullptr, {0, 0, 1080, 1920});
  GameObject* popup = Place(scene, "popup", nullptr, {0, 0, 1080, 1920});
  GameObject* ringLayer = Place(scene, "rings", nullptr, {0, 0, 1080, 1920});
  GameObject* ring = Place(scene, "ring", ringLayer, {0, 0, 10, 10});
  KeyboardFocus* focus = nullptr;

  Fixture() {
    popup->SetActive(false);
    focus = ringLayer->AddComponent<KeyboardFocus>();
    focus->ring = ring;
    // The topmost layer goes first. The popup's state is read at the time of the call, so a test
    // only has to switch it on or off and tick. The lambda holds this, so a Fixture must stay
    // where it was built.
    focus->layers = [this](std::vector<GameObject*>& layers) {
      if (popup->activeSelf()) layers.push_back(popup);
      layers.push_back(screen);
    };
    scene.Tick(kFrame);
  }

  Button* AddButton(const std::string& name, Rect r, GameObject* parent = nullptr) {
    return Panel(scene, name, parent ? parent : screen, r)->AddComponent<Button>();
  }
  void Key(const std::string& name) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = name;
    Send(e);
  }
  // Input is queued, so it takes effect in the tick; without that Focused would still give the old
  // control.
  void Send(const InputEvent& e) {
    events.QueueInput(e);
    scene.Tick(kFrame);
  }
  std::string Focused() const {
    Component* c = focus->Focused();
    return c ? c->gameObject()->name() : "<none>";
  }
  // The names focus visits on these keys, one after another.
  std::vector<std::string> Visit(const std::vector<std::string>& keys) {
    std::vector<std::string> seen;
    for (const auto& k : keys) {
      Key(k);
      seen.push_back(Focused());
    }
    return seen;
  }
};

TEST(KeyboardFocus, TabVisitsReachableControlsInReadingOrder) {
  Fixture f;
  // Added out of order on purpose; "c" sits a little lower than "d" but in the same row.
  f.AddButton("d", {600, 1200, 200, 100});
  f.AddButton("c", {100, 1190, 200, 100});
  f.AddButton("b", {600, 1500, 200, 100});
  f.AddButton("a", {100, 1500, 200, 100});
  f.AddButton("inactive", {100, 900, 200, 100})->gameObject()->SetActive(false);
  f.AddButton("disabled", {400, 900, 200, 100})->SetInteractable(false);
  f.AddButton("faded", {700, 900, 200, 100})->gameObject()->AddComponent<FadeGroup>()->alpha = 0;
  // The cover added next spans x 50 to 350 and y 550 to 750, which hides the whole of this button
  // and takes it out of the order.
  f.AddButton("covered", {100, 600, 200, 100});
  Panel(f.scene, "cover", f.screen, {50, 550, 300, 200});
  GameObject* locked = Place(f.scene, "locked", f.screen, {0, 300, 1080, 200});
  locked->AddComponent<FadeGroup>()->interactable = false;
  f.AddButton("inLockedGroup", {100, 0, 200, 100}, locked);

  EXPECT_FALSE(f.focus->RingShown());
  // With c at y 1190 and d at 1200, ten units apart at a height of 100, both count as one row and
  // x decides. The fifth Tab wraps to a, and Shift+Tab from there wraps back to d.
  EXPECT_EQ(f.Visit({"Tab", "Tab", "Tab", "Tab", "Tab"}), (std::vector<std::string>{"a", "b", "c", "d", "a"}));
  EXPECT_EQ(f.Visit({"Shift+Tab", "Shift+Tab"}), (std::vector<std::string>{"d", "c"}));
  EXPECT_TRUE(f.focus->RingShown());
}

TEST(KeyboardFocus, ArrowsGoToTheNearestControlThatWay) {
  Fixture f;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      f.AddButton(std::to_string(row) + std::to_string(col), {100.f + 300 * col, 1500.f - 300 * row, 200, 150});
  f.AddButton("farRight", {950, 1200, 100, 100});  // right of "10", but also of "11" and "12"

  // The first key only brings up the ring, on 00. The third Down in a row stays on 21, as nothing
  // lies below it. From 10 at x 100, Right takes 11 at x 400, not farRight at x 950.
  EXPECT_EQ(f.Visit({"Down", "Right", "Down", "Down", "Down", "Left", "Up", "Right", "Right", "Right"}),
            (std::vector<std::string>{"00", "01", "11", "21", "21", "20", "10", "11", "12", "farRight"}));
}

TEST(KeyboardFocus, ReturnPressesLikeATapWhileTheRingShows) {
  Fixture f;
  Button* button = f.AddButton("button", {100, 1500, 300, 150});
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  auto* toggle = Panel(f.scene, "switch", f.screen, {100, 1000, 300, 150})->AddComponent<Switch>();

  f.Key("Return");
  EXPECT_EQ(clicks, 0) << "no ring, no press: Return belongs to whoever else listens";
  EXPECT_FALSE(f.focus->TakesKey("Return"));

  f.Key("Tab");
  EXPECT_TRUE(f.ring->activeInHierarchy());
  EXPECT_NEAR(CanvasRect(f.ring).width, 300 + 2 * f.focus->ringPadding, 0.01f) << "the ring goes round the button";
  EXPECT_TRUE(f.focus->TakesKey("Return"));
  EXPECT_TRUE(f.focus->TakesKey("space"));
  EXPECT_FALSE(f.focus->TakesKey("a"));
  f.Key("Return");
  EXPECT_TRUE(button->IsHeld()) << "held for a moment, as a finger would";
  EXPECT_LT(button->rectTransform().localScale().x, 1.0f);
  EXPECT_EQ(clicks, 0);
  // Ten frames are about 167 ms, enough for the press to end and the click to fire.
  for (int i = 0; i < 10; ++i) f.scene.Tick(kFrame);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsHeld());
  EXPECT_FLOAT_EQ(button->rectTransform().localScale().x, 1.0f);

  f.Key("Down");
  f.Key("space");
  EXPECT_EQ(toggle->flips, 1) << "a switch flips at once";

  // A tap puts the ring away; so does typing a letter. Navigation brings it back.
  f.Send(Down({900, 300}));
  f.Send(Up({900, 300}));
  EXPECT_FALSE(f.focus->RingShown());
  EXPECT_FALSE(f.ring->activeInHierarchy());
  f.Key("space");
  EXPECT_EQ(toggle->flips, 1);
  f.Key("Up");
  EXPECT_EQ(f.Focused(), "button");
  InputEvent typed;
  typed.type = InputEvent::Type::Text;
  typed.text = " ";
  f.Send(typed);
  EXPECT_TRUE(f.focus->RingShown()) << "the space key's own text is not typing";
  typed.text = "c";
  f.Send(typed);
  EXPECT_FALSE(f.focus->RingShown());
}

TEST(KeyboardFocus, ALayerAboveTakesFocusAndGivesItBack) {
  Fixture f;
  f.AddButton("a", {100, 1500, 200, 100});
  f.AddButton("b", {600, 1500, 200, 100});
  Panel(f.scene, "scrim", f.popup, {0, 0, 1080, 1920});
  f.AddButton("ok", {100, 800, 200, 100}, f.popup);
  f.AddButton("cancel", {600, 800, 200, 100}, f.popup);
  // Focus is moved on to b, the second control, so that a return to it later can't be mistaken for
  // a fresh start at a.
  f.Visit({"Tab", "Tab"});
  ASSERT_EQ(f.Focused(), "b");

  f.popup->SetActive(true);
  f.scene.Tick(kFrame);
  EXPECT_EQ(f.Focused(), "ok") << "the popup takes focus while the ring shows";
  // Tab wraps from cancel to ok within the popup instead of going on to a or b. Nothing lies above
  // cancel in that layer, so Up leaves focus there.
  EXPECT_EQ(f.Visit({"Tab", "Tab", "Shift+Tab", "Up"}), (std::vector<std::string>{"cancel", "ok", "cancel", "cancel"}));

  f.popup->SetActive(false);
  f.scene.Tick(kFrame);
  EXPECT_EQ(f.Focused(), "b") << "back where it was before the popup";
}

TEST(KeyboardFocus, AControlInAListIsScrolledIntoView) {
  Fixture f;
  GameObject* view = Panel(f.scene, "view", f.screen, {0, 800, 600, 300});
  auto* scroll = view->AddComponent<ScrollView>();
  GameObject* content = Place(f.scene, "content", view, {0, -700, 600, 1000});  // top at the view's top
  scroll->content = content;
  std::vector<Button*> items;
  // With the content at y -700, item0 spans 200 to 300 in the view and item2 0 to 100, so three
  // items show at first. item3 lies just under the view's bottom edge, yet Down must reach it
  // before the button named below.
  for (int i = 0; i < 10; ++i)
    items.push_back(f.AddButton("item" + std::to_string(i), {0, 900.f - 100 * i, 600, 100}, content));
  f.AddButton("below", {100, 300, 200, 100});

  f.Key("Tab");
  for (int i = 1; i <= 6; ++i) {
    f.Key("Down");
    ASSERT_EQ(f.Focused(), "item" + std::to_string(i));
    EXPECT_TRUE(scroll->Shows(*items[i]->gameObject())) << i;
  }
  Rect shown = CanvasRect(view), item = CanvasRect(items[6]->gameObject());
  EXPECT_GE(item.y, shown.y) << "wholly in view, at the bottom edge";
  // The list scrolls no further than needed: the item stops at most scrollMargin, plus half a unit
  // of rounding, above the view's bottom.
  EXPECT_LE(item.y, shown.y + f.focus->scrollMargin + 0.5f);
  EXPECT_NEAR(CanvasRect(f.ring).y, item.y - f.focus->ringPadding, 0.5f) << "the ring follows the scrolled item";

  f.Key("Up");
  f.Key("Up");
  f.Key("Up");
  f.Key("Up");
  EXPECT_EQ(f.Focused(), "item2");
  EXPECT_TRUE(scroll->Shows(*items[2]->gameObject()));
  EXPECT_EQ(f.Visit({"Shift+Tab", "Shift+Tab"}), (std::vector<std::string>{"item1", "item0"}));
  f.Key("Shift+Tab");
  EXPECT_EQ(f.Focused(), "below") << "Tab wraps round past the end of the list";
}

}  // namespace
