// The sliding toggle (tap sides, drags, the slide and its look) and the tap-or-hold button.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/ExtendedButton.h"
#include "shell/ToggleSlider.h"

using namespace QuillTest;

namespace {

// Drives a sliding toggle and a tap-or-hold button by calling their pointer handlers directly,
// running frames in between, and checking the events raised and the state left behind. ToggleRig
// builds a toggle and records the values it raises, while its helpers turn an offset from the
// track's centre into a pointer position. Events and flags are read straight after a handler, but
// where a slide ends is read only once enough frames have run. For the button, the frame times
// between press and release add up to decide which event comes.
constexpr float kTrack = 200;

// A toggle in the middle of the canvas: track 200 wide, knob as its child.
struct ToggleRig {
  explicit ToggleRig(ShellScene& shell, bool followsMouse, bool startOn) : shell(shell) {
    Platform::GameObject* track = shell.scene.CreateObject("Toggle", shell.scene.Canvas());
    track->rect().SetFixed({0.5f, 0.5f}, {kTrack + 80, 80});
    track->AddComponent<Platform::Image>();
    // The area sets the knob's travel: it is 200 wide and centred, so the knob's centre rests at
    // -100 when off and +100 when on. The knob's own width is not subtracted.
    Platform::GameObject* area = shell.scene.CreateObject("Area", track);
    area->rect().SetFixed({0.5f, 0.5f}, {kTrack, 80});
    knob = shell.scene.CreateObject("Knob", area);
    knob->rect().SetFixed({0.5f, 0.5f}, {60, 60});
    knobFace = knob->AddComponent<Platform::Image>();
    onText = shell.scene.CreateObject("On", track)->AddComponent<Platform::Text>();
    offText = shell.scene.CreateObject("Off", track)->AddComponent<Platform::Text>();
    // The track stays inactive while the component is added and its fields are filled, so that
    // activation finds the handle, texts and colours already in place.
    track->SetActive(false);
    toggle = track->AddComponent<Fernwick::ToggleSlider>();
    toggle->defaultIsOn = startOn;
    toggle->handle = knob;
    toggle->handleSlideArea = area;
    toggle->handleAnimSpeed = 0.2f;
    toggle->handleFollowsMouse = followsMouse;
    toggle->handleColorGraphic = knobFace;
    toggle->handleOnColor = {0, 1, 0, 1};
    toggle->handleOffColor = {0.5f, 0.5f, 0.5f, 1};
    toggle->onText = onText;
    toggle->offText = offText;
    track->SetActive(true);
    // Added after activation, so `raised` holds only what the test itself causes. The listener
    // captures this rig's address, so the rig must not be moved and must outlive any later raise.
    toggle->OnValueChanged.Add([this](bool on) { raised.push_back(on); });
    centre = track->rect().Position();
  }

  // Screen points are y-up canvas units; x is measured from the track's centre.
  Platform::PointerEventData At(float x) {
    Platform::PointerEventData data;
    data.position = centre + Platform::Vec2{x, 0};
    return data;
  }
  // Press and release share one point with no frame between them, so a state read right after Tap
  // is that of a slide not yet advanced.
  void Tap(float x) {
    auto data = At(x);
    toggle->OnPointerDown(data);
    toggle->OnPointerUp(data);
  }
  float KnobX() const { return knob->rect().anchoredPosition().x; }

  ShellScene& shell;
  Fernwick::ToggleSlider* toggle;
  Platform::GameObject* knob;
  Platform::Image* knobFace;
  Platform::Text *onText, *offText;
  Platform::Vec2 centre;
  std::vector<bool> raised;
};

class Toggles : public ::testing::Test {
 protected:
  void SetUp() override { shell.Begin(); }
  ShellScene shell;
};

TEST_F(Toggles, ATapDecidesBySide) {
  struct Case {
    bool startOn;
    float x;
    bool endsOn;
    bool raises;
  } cases[] = {
      {false, 60, true, true},                             // right half of an off toggle: on, with a slide
      {true, 60, true, false},                             // right half of one already on: nothing
      {true, -60, false, true},                            // left half: off
      {false, -60, false, false}, {true, 0, false, true},  // the very middle counts as the left
      {false, 500, true, true},                            // beyond the track is clamped to its end
  };
  for (const Case& c : cases) {
    ToggleRig rig(shell, false, c.startOn);
    rig.Tap(c.x);
    EXPECT_EQ(rig.toggle->IsOn(), c.endsOn) << c.startOn << " " << c.x;
    EXPECT_EQ(rig.raised.size(), c.raises ? 1u : 0u) << c.startOn << " " << c.x;
    EXPECT_EQ(rig.toggle->isHandleAnimating, c.raises) << c.startOn << " " << c.x;
    // 0.3 s outlasts the slide set up with 0.2, so the knob must be at rest. Cases that raise
    // nothing must still have it at the matching end.
    shell.Frames(0.3f);
    EXPECT_FLOAT_EQ(rig.KnobX(), c.endsOn ? kTrack / 2 : -kTrack / 2);
    EXPECT_FALSE(rig.toggle->isHandleAnimating);
    // Nothing in the rig removes its objects from the scene, so the old toggle is switched off
    // before the next case builds another in the same place.
    rig.toggle->gameObject()->SetActive(false);
  }
}

TEST_F(Toggles, TheKnobSlidesAndTheLookFollowsIt) {
  ToggleRig rig(shell, false, false);
  EXPECT_FLOAT_EQ(rig.onText->alpha(), 0);
  EXPECT_FLOAT_EQ(rig.offText->alpha(), 1);
  rig.Tap(50);
  shell.Frames(0.1f);
  // Half-way through the slide: the knob is between the ends and the look is in between too.
  float x = rig.KnobX();
  EXPECT_GT(x, -kTrack / 2);
  EXPECT_LT(x, kTrack / 2);
  // The expected look is worked out from the knob's position, not from time, so the test does not
  // depend on the slide's easing. A knob at 0 gives (0 + 100) / 200 = 0.5: on text half visible,
  // green at 0.75.
  float t = (x + kTrack / 2) / kTrack;
  EXPECT_NEAR(rig.onText->alpha(), t, 0.05f);
  EXPECT_NEAR(rig.knobFace->color().g, Platform::Lerp(0.5f, 1.0f, t), 0.05f);
  shell.Frames(0.2f);
  EXPECT_FLOAT_EQ(rig.onText->alpha(), 1);
  EXPECT_FLOAT_EQ(rig.offText->alpha(), 0);
  EXPECT_FLOAT_EQ(rig.knobFace->color().g, 1);
}

TEST_F(Toggles, SetWithoutAnimationJumpsAndAlwaysRaises) {
  ToggleRig rig(shell, false, true);
  // The toggle is already on, yet this call must raise; a tap on the side it is already on raises
  // nothing.
  rig.toggle->SetToggle(true, false);
  rig.toggle->SetToggle(false, false);
  EXPECT_EQ(rig.raised, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(rig.KnobX(), -kTrack / 2);
  EXPECT_FALSE(rig.toggle->isHandleAnimating);
  rig.toggle->Toggle();
  EXPECT_TRUE(rig.toggle->IsOn());
  EXPECT_TRUE(rig.toggle->isHandleAnimating);
}

TEST_F(Toggles, TheKnobFollowsADragAndTheReleaseDecides) {
  ToggleRig rig(shell, true, false);
  auto down = rig.At(-90);
  rig.toggle->OnPointerDown(down);
  EXPECT_TRUE(rig.toggle->isHandleMoving);
  auto drag = rig.At(30);
  rig.toggle->OnDrag(drag);
  // The area is centred on the track, so a pointer 30 right of the centre puts the knob at exactly
  // 30. The value must not change until the release.
  EXPECT_FLOAT_EQ(rig.KnobX(), 30);
  EXPECT_TRUE(rig.raised.empty());
  rig.toggle->OnPointerUp(drag);
  EXPECT_FALSE(rig.toggle->isHandleMoving);
  EXPECT_TRUE(rig.toggle->IsOn());
  shell.Frames(0.3f);
  EXPECT_FLOAT_EQ(rig.KnobX(), kTrack / 2);
}

TEST_F(Toggles, ADragLetGoOnItsOwnSideSendsTheKnobHome) {
  ToggleRig rig(shell, true, false);
  auto down = rig.At(-90);
  rig.toggle->OnPointerDown(down);
  // -20 is still left of the middle, so the release keeps the toggle off and raises nothing, but
  // the knob has to travel back from -20 to -100.
  auto drag = rig.At(-20);
  rig.toggle->OnDrag(drag);
  rig.toggle->OnPointerUp(drag);
  EXPECT_FALSE(rig.toggle->IsOn());
  EXPECT_TRUE(rig.raised.empty());
  shell.Frames(0.3f);
  EXPECT_FLOAT_EQ(rig.KnobX(), -kTrack / 2);
  EXPECT_FLOAT_EQ(rig.offText->alpha(), 1);
}

// A button pressed for a while, with the frames of `hold` seconds in between.
struct HoldCase {
  const char* name;
  // Frame lengths in seconds, ticked one by one between press and release.
  std::vector<float> frames;
  bool hold;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// HoldCase.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HoldButton : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldButton, ReleaseTellsTapFromHold) {
  ShellScene shell;
  shell.Begin();
  auto* object = shell.scene.CreateObject("Button", shell.scene.Canvas());
  object->AddComponent<Platform::Image>();
  auto* button = object->AddComponent<Fernwick::ExtendedButton>();
  int taps = 0, holds = 0;
  button->onTap.Add([&] { ++taps; });
  button->onHold.Add([&] { ++holds; });
  Platform::PointerEventData data;
  data.position = object->rect().Position();
  button->OnPointerDown(data);
  for (float dt : GetParam().frames) shell.Tick(dt);
  EXPECT_FALSE(holds) << "a hold is reported on release only";
  button->OnPointerUp(data);
  EXPECT_EQ(taps, GetParam().hold ? 0 : 1);
  EXPECT_EQ(holds, GetParam().hold ? 1 : 0);
  EXPECT_FALSE(button->startTimer);
  // The release must clear the timer, or the next press would start with time already counted.
  EXPECT_FLOAT_EQ(button->currTime, 0);
  // A release with no press before it is neither.
  button->OnPointerUp(data);
  EXPECT_EQ(taps + holds, 1);
}

// The limit is one second, inclusive: 0.99 s is a tap and 1.0 s a hold. Sixty frames of 1/60 s
// must also reach it despite float rounding, while fifty-nine make about 0.983 s and stay a tap.
// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Extended, HoldButton,
                         ::testing::Values(HoldCase{"Tap099", {0.99f}, false}, HoldCase{"Hold100", {1.0f}, true},
                                           HoldCase{"SixtyFrames", std::vector<float>(60, 1 / 60.f), true},
                                           HoldCase{"FiftyNineFrames", std::vector<float>(59, 1 / 60.f), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HoldButtonInteractable, AButtonThatCannotBePressedTimesNothing) {
  ShellScene shell;
  shell.Begin();
  auto* object = shell.scene.CreateObject("Button", shell.scene.Canvas());
  object->AddComponent<Platform::Image>();
  auto* button = object->AddComponent<Fernwick::ExtendedButton>();
  button->SetInteractable(false);
  int events = 0;
  button->onTap.Add([&] { ++events; });
  button->onHold.Add([&] { ++events; });
  Platform::PointerEventData data;
  button->OnPointerDown(data);
  // Long enough to count as a hold on a working button, so silence here comes from the button not
  // being interactable.
  shell.Tick(1.5f);
  button->OnPointerUp(data);
  EXPECT_EQ(events, 0);
}

}  // namespace
