// A new player's first minutes, played through the game's own input: solve level 1 by tracing
// its words, see the celebration, play on to level 2, quit, come back and find the progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameFixture.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shell/SaveManager.h"

namespace QuillTest {

namespace {

std::vector<std::string> Words(const Platform::JsonValue& state) {
  std::vector<std::string> words;
  for (const auto& w : state["level"]["words"].AsArray()) words.push_back(w.AsString());
  return words;
}

bool PopupOpen(const Platform::JsonValue& state, const std::string& id) {
  for (const auto& p : state["popups"].AsArray())
    if (p.AsString() == id) return true;
  return false;
}

}  // namespace

TEST(NewPlayer, SolvesLevelOnePlaysOnAndFindsProgressAfterRestart) {
  const std::string dataDir = FreshDataDir("new-player");
  {
    GameRun run(dataDir);
    auto state = run.State();
    EXPECT_EQ(state["screen"].AsString(), "main");
    EXPECT_EQ(state["lastCompleted"].AsInt(), 0);
    EXPECT_TRUE(state["level"].IsNull());

    run.Do("tap PlayButton");
    run.Do("wait 1");
    state = run.State();
    ASSERT_EQ(state["screen"].AsString(), "game");
    ASSERT_EQ(state["level"]["number"].AsInt(), 1);
    auto words = Words(state);
    ASSERT_FALSE(words.empty());

    // The first word goes on the board; the level is not done until the last one.
    run.Do("word " + words[0]);
    run.Do("wait 0.5");
    state = run.State();
    if (words.size() > 1) {
      EXPECT_FALSE(state["level"]["completed"].AsBool());
      EXPECT_EQ(state["level"]["found"].AsArray().size(), 1u);
    }
    for (size_t i = 1; i < words.size(); ++i) run.Do("word " + words[i]);
    run.Do("wait 2");
    state = run.State();
    EXPECT_TRUE(state["level"]["completed"].AsBool());
    EXPECT_TRUE(PopupOpen(state, "level_complete"));
    EXPECT_EQ(state["lastCompleted"].AsInt(), 1);
    EXPECT_GT(state["points"].AsInt(), 0);
    EXPECT_EQ(state["next"]["number"].AsInt(), 2);

    run.Do("wait 5");  // the celebration runs to its end
    run.Do("tap NextLevelButton");
    run.Do("wait 1.5");
    state = run.State();
    EXPECT_FALSE(PopupOpen(state, "level_complete"));
    EXPECT_EQ(state["screen"].AsString(), "game");
    EXPECT_EQ(state["level"]["number"].AsInt(), 2);
    run.Quit();
  }
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "save.json"));
  {
    GameRun again(dataDir);
    auto state = again.State();
    EXPECT_EQ(state["screen"].AsString(), "main");
    EXPECT_EQ(state["lastCompleted"].AsInt(), 1);
    EXPECT_EQ(state["next"]["number"].AsInt(), 2);
    auto* caption = again.app->FindActive("PlayButton")->FindChild("Caption")->GetComponent<Platform::Text>();
    EXPECT_EQ(caption->text(), "LEVEL 2");
    again.Do("tap PlayButton");
    again.Do("wait 1");
    EXPECT_EQ(again.State()["level"]["number"].AsInt(), 2);
    again.Quit();
  }
  std::filesystem::remove_all(dataDir);
}

// Losing focus mid-level (the last notice a phone may send before the app is killed) keeps the
// words found so far. Level 1 is the tutorial and starts afresh each time, so this uses level 2.
TEST(NewPlayer, FocusLossMidLevelKeepsFoundWords) {
  const std::string dataDir = FreshDataDir("mid-level");
  std::string first;
  {
    GameRun run(dataDir);
    run.Do("tap PlayButton");
    run.Do("wait 1");
    for (const auto& w : Words(run.State())) run.Do("word " + w);
    run.Do("wait 6");
    run.Do("tap NextLevelButton");
    run.Do("wait 1.5");
    auto words = Words(run.State());
    ASSERT_GE(words.size(), 2u);
    first = words[0];
    run.Do("word " + first);
    run.Do("wait 0.5");
    run.Do("focus lost");
  }
  {
    GameRun again(dataDir);
    again.Do("tap PlayButton");
    again.Do("wait 1");
    auto found = again.State()["level"]["found"].AsArray();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].AsString(), first);
    again.Quit();
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest

namespace QuillTest {

// A restored save ends the game, and the save written on the way out must not replace it: the
// next start reads the restored file.
TEST(SavedGame, RestoredSaveIsWhatTheNextStartReads) {
  const std::string dataDir = FreshDataDir("restore");
  const std::string restored =
      R"({"progress":{"levels":[],"coins":1234,"storedHints":0,"storedPicks":0,"storedMultiHints":0,)"
      R"("storedMultiPicks":0,"game_points":0,"last_completed_level_number":0}})";
  {
    GameRun run(dataDir);
    run.Do("tap PlayButton");
    run.Do("wait 1");
    run.app->refs().saveManager->RestoreSave(restored);
    run.Do("wait 0.1");
    EXPECT_TRUE(run.app->QuitDelivered()) << "restoring ends the game through its quit";
  }
  std::ifstream file(std::filesystem::path(dataDir) / "save.json");
  std::string onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(onDisk, restored);
  {
    GameRun again(dataDir);
    EXPECT_EQ(again.State()["coins"].AsInt(), 1234);
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest
