// The whole game from the keyboard: Tab to PLAY and Return opens the game, the arrows walk the
// destinations list and scroll it, and in the settings popup focus stays inside, Return flips a
// switch and Escape still closes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/GameObject.h"
#include "platform/KeyboardFocus.h"
#include "platform/ScrollView.h"
#include "shell/PopupManager.h"

namespace QuillTest {

namespace {

std::string Focused() {
  auto* focus = Platform::KeyboardFocus::instance;
  Platform::Component* c = focus ? focus->Focused() : nullptr;
  return c ? c->gameObject()->name() : "<none>";
}

// Presses Tab until `name` has focus; false when it never comes round.
bool TabTo(GameRun& run, const std::string& name) {
  for (int i = 0; i < 40 && Focused() != name; ++i) run.Do("key Tab");
  return Focused() == name;
}

}  // namespace

TEST(KeyboardFocus, TabToPlayAndReturnOpensTheGame) {
  const std::string dataDir = FreshDataDir("keys-home");
  GameRun run(dataDir, NoAds);
  run.Do("wait 0.5");
  run.Do("key Return");
  run.Do("wait 0.5");
  EXPECT_EQ(run.State()["screen"].AsString(), "main") << "no ring yet: Return presses nothing";

  run.Do("key Tab");
  EXPECT_EQ(Focused(), "SettingsButton") << "reading order starts at the top left";
  ASSERT_TRUE(TabTo(run, "PlayButton"));
  run.Do("key Return");
  run.Do("wait 1");
  EXPECT_EQ(run.State()["screen"].AsString(), "game");
  // The first level's lesson opens over the game, and focus is inside it.
  ASSERT_EQ(run.State()["popups"][0].AsString(), "first_level_tutorial");
  EXPECT_EQ(Focused(), "TutorialCloseButton");
  run.Do("key Return");
  run.Do("wait 1");
  EXPECT_TRUE(run.State()["popups"].AsArray().empty());

  // While the ring shows, Return presses the focused button and the typed word waits.
  run.Do("type top");
  ASSERT_FALSE(Platform::KeyboardFocus::instance->RingShown()) << "typing put the ring away";
  ASSERT_TRUE(TabTo(run, "StoreButton"));
  run.Do("key Return");
  run.Do("wait 1");
  EXPECT_EQ(run.State()["popups"][0].AsString(), "store");
  EXPECT_TRUE(run.State()["level"]["found"].AsArray().empty()) << "the wheel left Return to the button";
  run.Do("key Escape");
  run.Do("wait 1");
  ASSERT_TRUE(run.State()["popups"].AsArray().empty());

  // Letters still go to the wheel, and put the ring away so Return submits the word.
  ASSERT_TRUE(Platform::KeyboardFocus::instance->RingShown());
  run.Do("key BackSpace");
  run.Do("key BackSpace");
  run.Do("key BackSpace");
  run.Do("type top");
  run.Do("key Return");
  run.Do("wait 1");
  EXPECT_FALSE(Platform::KeyboardFocus::instance->RingShown());
  EXPECT_EQ(run.State()["level"]["found"].AsArray().size(), 1u) << run.app->StateJson();
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

TEST(KeyboardFocus, ArrowsWalkTheDestinationsListAndScrollIt) {
  const std::string dataDir = VeteranDataDir("keys-list", 60);
  GameRun run(dataDir, NoAds);
  run.Do("wait 0.5");
  ASSERT_TRUE(TabTo(run, "PlayButton"));
  run.Do("key Return");
  run.Do("wait 1");
  run.Do("back");
  run.Do("wait 1");
  ASSERT_EQ(run.State()["screen"].AsString(), "pack");

  // The list shows the category being played; the arrows go up from there to the first.
  run.Do("key Down");
  auto* list = Platform::ScrollView::Enclosing(run.app->FindActive(Focused()));
  ASSERT_NE(list, nullptr) << Focused() << " is not in the list";
  float start = list->verticalNormalizedPosition();
  std::vector<std::string> visited;
  for (int i = 0; i < 10 && Focused() != "Category_0_0"; ++i) {
    run.Do("key Up");
    visited.push_back(Focused());
    Platform::GameObject* item = run.app->FindActive(Focused());
    ASSERT_NE(item, nullptr) << Focused();
    EXPECT_EQ(Platform::ScrollView::Enclosing(item), list) << Focused() << " is not in the list";
    EXPECT_TRUE(list->Shows(*item)) << Focused() << " was not scrolled into view";
  }
  EXPECT_EQ(visited,
            (std::vector<std::string>{"Category_0_4", "Category_0_3", "Category_0_2", "Category_0_1", "Category_0_0"}));
  EXPECT_GT(list->verticalNormalizedPosition(), start) << "the list scrolled up with the focus";

  // Return opens the focused category, as a tap would.
  run.Do("key Return");
  run.Do("wait 1");
  EXPECT_EQ(run.State()["screen"].AsString(), "level");
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

TEST(KeyboardFocus, FocusStaysInsideThePopupAndReturnFlipsItsSwitches) {
  const std::string dataDir = FreshDataDir("keys-popup");
  GameRun run(dataDir, NoAds);
  run.Do("wait 0.5");
  ASSERT_TRUE(TabTo(run, "SettingsButton"));
  run.Do("key Return");
  run.Do("wait 1");
  ASSERT_EQ(run.State()["popups"][0].AsString(), "settings");

  Platform::GameObject* popup = Fernwick::PopupManager::Instance()->GetPopupById("settings")->gameObject();
  for (int i = 0; i < 30; ++i) {
    run.Do("key Tab");
    Platform::GameObject* at = run.app->FindActive(Focused());
    ASSERT_NE(at, nullptr);
    EXPECT_TRUE(at->IsChildOf(popup)) << Focused() << " is outside the popup";
  }
  ASSERT_TRUE(TabTo(run, "MusicToggle"));
  run.Do("key Return");
  run.Do("wait 0.5");
  EXPECT_FALSE(run.State()["sound"]["music"].AsBool()) << "Return flipped the music off";
  run.Do("key space");
  run.Do("wait 0.5");
  EXPECT_TRUE(run.State()["sound"]["music"].AsBool()) << "and space back on";
  ASSERT_TRUE(TabTo(run, "LargeTextToggle"));
  run.Do("key Return");
  run.Do("wait 0.5");
  EXPECT_GT(Platform::Text::Scale(), 1.0f) << "the large text switch works from the keyboard too";
  run.Do("key Return");
  run.Do("wait 0.5");
  EXPECT_FLOAT_EQ(Platform::Text::Scale(), 1.0f);

  run.Do("key Escape");
  run.Do("wait 1");
  EXPECT_TRUE(run.State()["popups"].AsArray().empty()) << "Escape still closes the popup";
  EXPECT_EQ(Focused(), "SettingsButton") << "focus is back where the popup was opened";
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest
