// Level funnels read from stored events, and `quillmere-levels stats DB` printing them.
#include "Funnels.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "CollectorFixture.h"

namespace {

using nlohmann::json;

// Scripts what a player does as a chain of calls: each event is stamped with the player's own
// clock, which moves only when the script waits. The finished list goes into the store as one
// batch, bypassing HTTP, and the funnels are then computed from the store or printed by the
// command-line tool. Both tests use the same three players, so their expected numbers must change
// together.
struct Player {
  std::string install;
  std::int64_t now = 1700000000000;
  std::vector<Collector::CollectedEvent> events = {};

  Player& Wait(double seconds) {
    now += std::int64_t(seconds * 1000);
    return *this;
  }
  Player& Send(const std::string& name, json params) {
    Collector::CollectedEvent e;
    e.time = now;
    e.name = name;
    e.params = params.dump();
    // Fills the level by the same rule as the recorded events: lvl for startLevel, otherwise
    // levelNumber, and 0 for an event without one, such as the next button.
    e.level = name == "startLevel" ? params["lvl"].get<int>() : params.value("levelNumber", 0);
    events.push_back(e);
    return *this;
  }
  Player& Start(int level) { return Send("startLevel", {{"lvl", level}}); }
  Player& Word(int level, const std::string& result) {
    return Send("wordSelected", {{"word", "X"}, {"searchResult", result}, {"failCount", 0}, {"levelNumber", level}});
  }
  Player& Utility(int level, const std::string& type) {
    return Send("utilityUsed", {{"utilityType", type}, {"coinsUsed", true}, {"levelNumber", level}});
  }
  Player& Next() {
    return Send("guiInteraction", {{"guiLocation", "LevelComplete"}, {"guiName", "playNextButton"}, {"guiParam", ""}});
  }

  // Each player needs a batch id of their own, since a repeated id would not come back as Stored.
  void StoreIn(Collector::EventStore& store, const std::string& batchId) {
    Collector::Batch batch{batchId, install, "0.1.0", events};
    ASSERT_EQ(store.Store(batch), Collector::StoreOutcome::Stored);
  }
};

// Three players on level 1: one finishes it in one sitting (60 s) and goes on with the
// level-complete popup's next button (the game reports the press after the next start); one
// takes two sittings (40 s + 50 s) and starts level 2 later from the list; one gives up.
void StoreThreePlayers(Collector::EventStore& store) {
  Player a{"a1"};
  a.Start(1)
      .Wait(20)
      .Word(1, "Invalid")
      .Wait(20)
      .Utility(1, "Hint")
      .Wait(20)
      .Word(1, "Found")
      .Start(2)
      .Next()
      .Wait(30)
      .Word(2, "Found");
  a.StoreIn(store, "batcha");
  Player b{"b2"};
  b.Start(1)
      .Wait(40)
      .Word(1, "Invalid")
      .Wait(3600)
      .Start(1)
      .Wait(50)
      .Utility(1, "Pick")
      .Utility(1, "MultiPick")
      .Word(1, "Found")
      .Wait(600)
      .Start(2);
  b.StoreIn(store, "batchb");
  Player c{"c3"};
  c.Start(1).Wait(10).Word(1, "Invalid").Word(1, "Invalid").Utility(1, "MultiHint");
  c.StoreIn(store, "batchc");
}

// Level 1 has four starts because the second player starts it twice. Invalid words are 1 + 1 + 2 =
// 4. Hint and MultiHint both count as hints, Pick and MultiPick both as picks. Completion takes a
// later start of a higher level, which the first two players have.
TEST(Funnels, CountStartsCompletionsMistakesHelpAndTheMedianTime) {
  QuillTest::RunningCollector collector;
  StoreThreePlayers(collector.Store());
  Collector::Funnels funnels = Collector::ComputeFunnels(collector.Store());
  EXPECT_EQ(funnels.players, 3);
  const auto& one = funnels.levels.at(1);
  EXPECT_EQ(one.players, 3);
  EXPECT_EQ(one.starts, 4);
  EXPECT_EQ(one.completed, 2);
  EXPECT_EQ(one.invalidWords, 4);
  EXPECT_EQ(one.hints, 2);
  EXPECT_EQ(one.picks, 2);
  // The second player's 600 s between the last word and the start of level 2 are left out as well;
  // otherwise the median would be far above (60 + 90) / 2 = 75.
  EXPECT_DOUBLE_EQ(one.medianSeconds, 75) << "the median of 60 s and 40 + 50 s; the hour away does not count";
  const auto& two = funnels.levels.at(2);
  EXPECT_EQ(two.players, 2);
  EXPECT_EQ(two.completed, 0) << "nobody was seen leaving level 2 for a higher one";
}

TEST(Funnels, StatsPrintsThemForADatabaseFile) {
  QuillTest::RunningCollector collector;
  StoreThreePlayers(collector.Store());
  std::string command = std::string(QUILL_BINARY_DIR) + "/quillmere-levels stats " + collector.DbPath();
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  // pclose returns the wait status, and 0 means that the tool exited normally with code 0.
  EXPECT_EQ(pclose(pipe), 0) << out;
  EXPECT_NE(out.find("3 players, "), std::string::npos) << out;
  // The row is compared with its column spacing. 2 of 3 players completed the level, hence 67%,
  // and the median of 75 s prints as 1:15.
  EXPECT_NE(out.find("    1        3       4          2   67%              4      2      2         1:15\n"),
            std::string::npos)
      << out;
}

}  // namespace
