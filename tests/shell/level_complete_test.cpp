// The level-complete celebration: its timeline, its answers, the rating request, and the points
// counter's places and ticks.
#include <gtest/gtest.h>

#include <map>

#include "ShellFixture.h"
#include "game/ActiveLevel.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "shell/LevelCompletePopup.h"
#include "shell/PointTextUpdater.h"

using namespace QuillTest;
using Tessary::LevelCompletePopup;
using Tessary::PointTextUpdater;

namespace {

// Runs the level-complete popup and its points counter in a small test scene, tick by tick, and
// checks the sounds, texts, scales and answers that result. The LevelComplete fixture wires a
// popup by hand; Open shows it with made-up level data and collects what its callback hears, while
// Run ticks the scene and notes when a sound is first asked for, which At then reads. The Counter
// fixture drives the counter alone, so its digits and ticks can be checked without the celebration
// around it. Both fixtures finish their wiring before they call shell.Begin().
PointTextUpdater* MakeCounter(Platform::Scene& scene, Platform::GameObject* parent) {
  auto* object = scene.CreateObject("points", parent);
  auto* counter = object->AddComponent<PointTextUpdater>();
  // Sprites are pushed in digit order, so the index of a name is the digit it shows.
  for (int d = 0; d < 10; ++d) counter->numbers.push_back("digit" + std::to_string(d));
  for (int p = 0; p < 5; ++p) {
    auto* place = scene.CreateObject("place" + std::to_string(p), object);
    // Places start hidden and the counter turns them on as the value needs them. Place 0 holds the
    // units: after 7 is shown on three places, place 2 carries digit0.
    place->SetActive(false);
    counter->numberPlaces.push_back(place->AddComponent<Platform::Image>());
  }
  return counter;
}

class LevelComplete : public ::testing::Test {
 protected:
  void SetUp() override {
    pack.packName = "Tokyo";
    pack.subName = "Japan";
    category.displayName = "Shibuya";
    // Game levels 22 to 25 become category levels 1 to 4. Index 1 is therefore level 23 and reads
    // "2 / 4", and index 3 is level 25, the one that brings up the rating request.
    for (int i = 0; i < 4; ++i) {
      auto level = std::make_shared<Tessary::LevelData>(R"({"id":"x","type":1,"letters":"TOPS","words":[]})");
      level->GameLevelNumber = 22 + i;
      level->CategoryLevelNumber = i + 1;
      category.LevelDatas.push_back(level);
    }
    auto* object = shell.scene.CreateObject("level_complete");
    // The popup stays inactive while its fields are filled in; showing it comes later, in Open.
    object->SetActive(false);
    popup = object->AddComponent<LevelCompletePopup>();
    auto panel = [&](const char* name) { return shell.scene.CreateObject(name, object); };
    auto text = [&](const char* name) { return panel(name)->AddComponent<Platform::Text>(); };
    popup->logo = panel("logo");
    popup->packNameCompletedContainer = panel("pack");
    popup->gamePointsContainer = panel("points");
    popup->categoryProgressContainer = panel("progress");
    popup->extraWordsContainer = panel("extra");
    popup->nextLevelButton = panel("next");
    popup->levelText = text("levelText");
    popup->categoryText = text("categoryText");
    popup->extraWordsText = text("extraText");
    popup->nextLevelButtonText = text("nextText");
    popup->categoryProgressSlider = panel("slider")->AddComponent<Platform::Slider>();
    popup->gamePointsText = MakeCounter(shell.scene, popup->gamePointsContainer);
    shell.popups->popupInfos.push_back({"level_complete", popup});
    auto* rate = shell.scene.CreateObject("rate_us");
    rate->SetActive(false);
    // A probe stands in for the rating popup, so a test can ask whether it was opened.
    shell.popups->popupInfos.push_back({"rate_us", rate->AddComponent<ProbePopup>()});
    shell.Begin();
  }

  // Opens the popup for level `index` of the category and runs `seconds`, noting when each
  // sound was first asked for.
  void Open(int index, bool replay, int extraWords, bool last, float seconds) {
    auto active = std::make_shared<Tessary::ActiveLevel>();
    active->packInfo = &pack;
    active->categoryInfo = &category;
    active->levelData = category.LevelDatas[size_t(index)];
    // The entries are told apart by position and type, so their order must match what the popup
    // reads. A first completion adds 15 points to 90 and ends on 105; a replay adds 0 and stays on
    // 90.
    Fernwick::PopupData data{active, replay, 90, replay ? 0 : 15, 0, 100, 100, extraWords, 100, 100 + extraWords, last};
    start = shell.scene.Time();
    shell.popups->Show("level_complete", data, [this](bool cancelled, const std::optional<Fernwick::PopupData>& out) {
      // An answer with data is recorded by its first entry, which must be a std::string or the
      // cast throws. Without data the record is "cancelled" or "none", so a plain close can be
      // told from a cancel.
      answers.push_back(out ? std::any_cast<std::string>(out->front()) : std::string(cancelled ? "cancelled" : "none"));
    });
    Run(seconds);
  }
  void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest tick at 60 per second, so 0.1 s gives 6
    // ticks even if the float product falls just short.
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) {
      size_t before = shell.sound->requestedSounds.size();
      shell.Tick();
      // emplace keeps the first time a sound is heard and ignores repeats. The map is not cleared
      // between Open calls, and sounds asked for inside Show itself are missed, because counting
      // starts at the first tick.
      for (size_t k = before; k < shell.sound->requestedSounds.size(); ++k)
        soundAt.emplace(shell.sound->requestedSounds[k], float(shell.scene.Time() - start));
    }
  }
  // A sound that was not heard gives -1, so the tests write "stayed silent" as a time below 0.
  float At(const std::string& id) { return soundAt.count(id) ? soundAt[id] : -1; }

  ShellScene shell;
  Tessary::PackInfo pack;
  Tessary::CategoryInfo category;
  LevelCompletePopup* popup = nullptr;
  double start = 0;
  std::map<std::string, float> soundAt;
  std::vector<std::string> answers;
};

// One tick plus a millisecond of slack. The timeline checks allow two of these, about 0.035 s
// either way.
constexpr float kFrame = 1 / 60.f + 1e-3f;

TEST_F(LevelComplete, FirstCompletionTimelineWithExtraWords) {
  Open(1, false, 3, false, 4.5f);
  const float d = popup->animDuration;
  struct Step {
    const char* sound;
    float at;
  };
  // The first five sounds are 0.2 s apart. The bar starts at d + 2.25; 0.5 s of filling and two
  // flights of 0.5 s bring the last sound to d + 3.75.
  for (Step s : {Step{"level-completed-anim1", d + 0.25f}, Step{"level-completed-anim2", d + 0.45f},
                 Step{"level-completed-anim3", d + 0.65f}, Step{"level-completed-anim4", d + 0.85f},
                 Step{"level-completed-anim5", d + 1.05f}, Step{"progress-bar", d + 2.25f},
                 // the bar fills for 0.5 s, then 0.5 s for each coin flight
                 Step{"level-completed-anim7", d + 3.75f}})
    EXPECT_NEAR(At(s.sound), s.at, 2 * kFrame) << s.sound;
  // The count starts at d + 1.25; its first tick comes with the first whole point.
  EXPECT_GE(At("point-tick-up"), d + 1.25f);
  EXPECT_LE(At("point-tick-up"), d + 1.35f);
  EXPECT_EQ(popup->levelText->text(), "LEVEL 23 COMPLETED");
  EXPECT_EQ(popup->categoryText->text(), "Shibuya\r\n2 / 4");
  EXPECT_EQ(popup->extraWordsText->text(), "+ 3 Extra Words");
  EXPECT_EQ(popup->nextLevelButtonText->text(), "LEVEL 24");
  EXPECT_EQ(popup->gamePointsText->ShownValue(), 105);
  // The bar starts at 0.095 rather than 0 and the levels share the other 0.905, so 2 of 4 levels
  // gives 0.095 + 0.4525 = 0.5475.
  EXPECT_NEAR(popup->categoryProgressSlider->value(), 0.095f + 0.905f * 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(popup->nextLevelButton->rect().localScale().x, 1);
  EXPECT_FALSE(popup->SequenceRunning());
}

TEST_F(LevelComplete, WithoutExtraWordsThePanelStaysHiddenAndEverythingComesSooner) {
  // Without the extra-words step the count and the bar move up by 0.2 s. The last sound moves up
  // by 0.7 s, because one coin flight of 0.5 s drops out as well: 2.05 + 0.5 + 0.5 = 3.05.
  Open(1, false, 0, false, 4.0f);
  const float d = popup->animDuration;
  EXPECT_LT(At("level-completed-anim5"), 0);
  EXPECT_FLOAT_EQ(popup->extraWordsContainer->rect().localScale().x, 0);
  EXPECT_GE(At("point-tick-up"), d + 1.05f);
  EXPECT_LE(At("point-tick-up"), d + 1.15f);
  EXPECT_NEAR(At("progress-bar"), d + 2.05f, 2 * kFrame);
  EXPECT_NEAR(At("level-completed-anim7"), d + 3.05f, 2 * kFrame);
}

TEST_F(LevelComplete, ReplayShowsPointsAtOnceAndSkipsTheBar) {
  Open(1, true, 0, false, 3.0f);
  const float d = popup->animDuration;
  EXPECT_LT(At("progress-bar"), 0);
  EXPECT_LT(At("point-tick-up"), 0);
  // With no count and no bar to wait for, the last sound comes at d + 1.05, the moment the count
  // would have begun without extra words.
  EXPECT_NEAR(At("level-completed-anim7"), d + 1.05f, 2 * kFrame);
  EXPECT_FALSE(popup->categoryText->gameObject()->activeSelf());
  EXPECT_FALSE(popup->categoryProgressSlider->gameObject()->activeSelf());
  EXPECT_EQ(popup->gamePointsText->ShownValue(), 90);
}

TEST_F(LevelComplete, AnswersAreGivenOnceAndStopTheSequence) {
  Open(1, false, 2, false, 1.0f);
  popup->OnPlayNextClicked();
  popup->OnPlayNextClicked();
  popup->OnBackClicked();
  EXPECT_EQ(answers, std::vector<std::string>{"play_next"});
  // These 4 s bring the total to 5 s. The full timeline reaches its last sound within 4.5 s, so
  // silence here means the answer stopped the sequence.
  Run(4.0f);
  EXPECT_LT(At("level-completed-anim7"), 0);

  Open(0, false, 0, false, 0.5f);
  popup->OnBackClicked();
  // After the last level there is nothing to play next: the button reads HOME and its click closes
  // the popup with no data, recorded as "none".
  Open(3, false, 0, /*last=*/true, 0.5f);
  EXPECT_EQ(popup->nextLevelButtonText->text(), "HOME");
  popup->OnPlayNextClicked();
  EXPECT_EQ(answers, (std::vector<std::string>{"play_next", "back", "none"}));
}

TEST_F(LevelComplete, PassportAnswersAfterItsPulse) {
  Open(1, true, 0, false, 2.0f);
  popup->OnPassportClicked();
  // The answer must still be missing after 0.25 s and present after 0.35 s, which places the end
  // of the pulse between the two. It is the same answer the next button gives.
  Run(0.25f);
  EXPECT_TRUE(answers.empty());
  Run(0.1f);
  EXPECT_EQ(answers, std::vector<std::string>{"play_next"});
}

TEST_F(LevelComplete, RatingIsAskedEveryTwentyFifthLevelUntilRated) {
  Open(3, true, 0, false, 2.0f);  // level 25
  EXPECT_TRUE(shell.popups->IsPopupActive("rate_us"));
  shell.popups->Hide("rate_us");
  popup->OnBackClicked();
  Run(0.5f);

  Platform::KeyValueStore::Instance().SetInt("hasRatedUs", 1);
  Open(3, true, 0, false, 2.0f);
  EXPECT_FALSE(shell.popups->IsPopupActive("rate_us"));
  popup->OnBackClicked();
  Run(0.5f);

  // The flag is cleared again so that only the level number, 24, can hold the request back.
  Platform::KeyValueStore::Instance().SetInt("hasRatedUs", 0);
  Open(2, true, 0, false, 2.0f);  // level 24
  EXPECT_FALSE(shell.popups->IsPopupActive("rate_us"));
}

TEST_F(LevelComplete, WrongInputIsLoggedAndNothingRuns) {
  Platform::LogCapture log;
  // The list is too short and starts with an int where the popup expects the active level. It must
  // log this and leave the sequence unstarted.
  shell.popups->Show("level_complete", Fernwick::PopupData{1, 2}, nullptr);
  Run(1.0f);
  EXPECT_TRUE(log.Contains("[LevelCompletePopup]"));
  EXPECT_FALSE(popup->SequenceRunning());
}

class Counter : public ::testing::Test {
 protected:
  void SetUp() override {
    counter = MakeCounter(shell.scene, nullptr);
    shell.Begin();
  }
  Platform::Vec2 PlaceSize(int i) { return counter->numberPlaces[size_t(i)]->gameObject()->rect().Size(); }
  // Counts the places turned on, which is the number of digits on screen, leading zeros included.
  int ActivePlaces() {
    int n = 0;
    for (auto* image : counter->numberPlaces) n += image->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  ShellScene shell;
  PointTextUpdater* counter = nullptr;
};

TEST_F(Counter, PlacesGrowWithTheValueAndShrinkTheDigits) {
  // With true as second argument the value is there at once; with false it counts up, and the 1.1
  // s of frames lets that finish.
  counter->UpdateText(99, true, false, false);
  EXPECT_EQ(ActivePlaces(), 2);
  EXPECT_EQ(PlaceSize(0), (Platform::Vec2{120, 168}));
  EXPECT_EQ(counter->numberPlaces[1]->sprite(), "digit9");
  counter->UpdateText(100, false, false, false);
  shell.Frames(1.1f);
  EXPECT_EQ(ActivePlaces(), 3);
  EXPECT_EQ(counter->ShownValue(), 100);
  counter->UpdateText(7, true, false, false);  // places never shrink: shows 007
  EXPECT_EQ(ActivePlaces(), 3);
  EXPECT_EQ(counter->numberPlaces[2]->sprite(), "digit0");
  counter->UpdateText(10000, true, false, false);
  EXPECT_EQ(ActivePlaces(), 5);
  EXPECT_EQ(PlaceSize(0), (Platform::Vec2{60, 84}));
  counter->UpdateText(1234, true, false, false);
  // A four-digit value keeps the five-place size, since the size follows the places shown and not
  // the value.
  EXPECT_EQ(PlaceSize(4), (Platform::Vec2{60, 84}));
}

// The separator comes with the thousands place, sized to the digits beside it.
TEST_F(Counter, ThousandsSeparatorShowsWithTheFourthPlace) {
  auto* comma = shell.scene.CreateObject("comma", counter->gameObject());
  comma->SetActive(false);
  counter->groupSeparator = comma->AddComponent<Platform::Image>();
  counter->UpdateText(999, true, false, false);
  EXPECT_FALSE(comma->activeSelf());
  counter->UpdateText(1000, false, false, false);
  shell.Frames(1.1f);
  EXPECT_TRUE(comma->activeSelf());
  // The separator is as tall as a digit and 0.4 times as wide: 36 by 126 beside four places, 24 by
  // 84 beside five.
  EXPECT_EQ(comma->rect().Size(), (Platform::Vec2{90 * 0.4f, 126}));
  counter->UpdateText(12345, true, false, false);
  EXPECT_EQ(comma->rect().Size(), (Platform::Vec2{60 * 0.4f, 84}));
}

TEST_F(Counter, CountUpTicksAtMostEveryCooldownAndIgnoresCallsWhileRunning) {
  std::vector<double> ticks;
  counter->UpdateText(0, true, false, false);
  counter->UpdateText(300, false, false, false);
  counter->UpdateText(5, false, false, false);  // ignored: a count-up runs
  // 70 ticks are about 1.17 s, enough for the count to reach 300. Had the call with 5 been queued
  // or taken over, the final value would differ.
  for (int i = 0; i < 70; ++i) {
    size_t before = shell.sound->requestedSounds.size();
    shell.Tick();
    for (size_t k = before; k < shell.sound->requestedSounds.size(); ++k)
      if (shell.sound->requestedSounds[k] == "point-tick-up") ticks.push_back(shell.scene.Time());
  }
  EXPECT_EQ(counter->ShownValue(), 300);
  EXPECT_FALSE(counter->Counting());
  ASSERT_GT(ticks.size(), 5u);
  // The small tolerance absorbs rounding in the scene time, so a gap of exactly one cooldown
  // passes.
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_GE(ticks[i] - ticks[i - 1], counter->audioCooldown - 1e-4) << i;

  size_t before = shell.sound->requestedSounds.size();
  // A silent count must still reach its value. Only requests made after the index saved above are
  // searched, so the earlier ticks do not count.
  counter->UpdateText(400, false, false, /*silent=*/true);
  shell.Frames(1.1f);
  EXPECT_EQ(counter->ShownValue(), 400);
  EXPECT_EQ(std::count(shell.sound->requestedSounds.begin() + long(before), shell.sound->requestedSounds.end(),
                       std::string("point-tick-up")),
            0);
}

}  // namespace
