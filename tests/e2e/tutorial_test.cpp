// A new player's first lessons, played through the game's own input: level 1 through its
// lesson (the hand's two words, then the celebration), level 2, and level 3 through the
// utilities lesson (the hint closes it and reveals a letter).
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixture.h"
#include "services/Analytics.h"

namespace QuillTest {

namespace {

bool PopupOpen(const Platform::JsonValue& state, const std::string& id) {
  for (const auto& p : state["popups"].AsArray())
    if (p.AsString() == id) return true;
  return false;
}

int Completions() {
  int n = 0;
  for (const auto& e : Analytics::History()) n += e.name == "tutorialCompleted";
  return n;
}

}  // namespace

TEST(Lessons, LevelOneThroughItsLessonAndLevelThreeThroughTheUtilitiesLesson) {
  const std::string dataDir = FreshDataDir("lessons");
  Analytics::ClearHistory();
  GameRun run(dataDir);
  run.Do("tap PlayButton");
  run.Do("wait 1");
  auto state = run.State();
  ASSERT_EQ(state["level"]["number"].AsInt(), 1);
  EXPECT_TRUE(PopupOpen(state, "first_level_tutorial"));
  ASSERT_NE(run.app->FindActive("FirstTooltip"), nullptr);

  run.Do("word TOP");
  run.Do("wait 0.5");
  EXPECT_TRUE(PopupOpen(run.State(), "first_level_tutorial"));
  EXPECT_EQ(run.app->FindActive("FirstTooltip"), nullptr);
  EXPECT_NE(run.app->FindActive("SecondTooltip"), nullptr);

  run.Do("word POT");
  state = run.State();
  EXPECT_FALSE(PopupOpen(state, "first_level_tutorial"));
  EXPECT_TRUE(state["level"]["completed"].AsBool());
  EXPECT_EQ(Completions(), 1);
  run.Do("wait 6");
  EXPECT_TRUE(PopupOpen(run.State(), "level_complete"));
  run.Do("tap NextLevelButton");
  run.Do("wait 1.5");

  state = run.State();
  ASSERT_EQ(state["level"]["number"].AsInt(), 2);
  EXPECT_TRUE(run.State()["popups"].AsArray().empty());
  for (const auto& w : state["level"]["words"].AsArray()) run.Do("word " + w.AsString());
  run.Do("wait 6");
  run.Do("tap NextLevelButton");
  run.Do("wait 1.5");

  state = run.State();
  ASSERT_EQ(state["level"]["number"].AsInt(), 3);
  EXPECT_TRUE(PopupOpen(state, "utilities_tutorial"));
  const int hints = state["storedHints"].AsInt();
  run.Do("tap HintButton");
  run.Do("wait 0.5");
  state = run.State();
  EXPECT_FALSE(PopupOpen(state, "utilities_tutorial"));
  EXPECT_EQ(state["storedHints"].AsInt(), hints - 1);
  EXPECT_EQ(Completions(), 2);
  // Straight back to play: the words go in while the lesson is still fading out.
  for (const auto& w : state["level"]["words"].AsArray()) run.Do("word " + w.AsString());
  EXPECT_TRUE(run.State()["level"]["completed"].AsBool());
  run.Quit();
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest
