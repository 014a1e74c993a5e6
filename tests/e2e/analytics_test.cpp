// A played level leaves every one of its analytics events in analytics.jsonl in the data folder,
// each with its parameters in order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "platform/JsonlAnalytics.h"

using namespace QuillTest;

namespace {

// A line that does not parse fails the test but is left out, so later events move up one place.
// EXPECT is used because ASSERT cannot return from a function that has a result. If the file
// cannot be opened, the list is empty.
std::vector<Platform::JsonValue> Recorded(const std::string& dir) {
  std::ifstream in(dir + "/" + Platform::JsonlAnalytics::kFileName);
  std::vector<Platform::JsonValue> events;
  for (std::string line; std::getline(in, line);) {
    auto event = Platform::JsonValue::Parse(line);
    EXPECT_TRUE(event) << line;
    if (event) events.push_back(*event);
  }
  return events;
}

// The order matters here, since the tests compare whole key lists and not sets of keys.
const std::vector<std::string> kShared = {"failCount",   "inactiveTime",     "storedHints",
                                          "storedPicks", "storedMultiHints", "storedMultiPicks",
                                          "coins",       "levelNumber",      "points"};
// An event's own parameters come first and the shared ones follow, so the result can be compared
// directly with Keys().
std::vector<std::string> With(std::vector<std::string> own) {
  own.insert(own.end(), kShared.begin(), kShared.end());
  return own;
}

TEST(PlayedLevelAnalytics, EveryEventIsInTheDataFolderInOrder) {
  std::string dir = FreshDataDir("analytics-played");
  {
    // The run lives in an inner block so that the game has quit and been destroyed before its file
    // is read.
    GameRun run(dir);
    run.Do("tap PlayButton");
    run.Do("wait 1.5");
    for (const char* word : {"TPO", "TPO", "TOP"}) {  // two wrong tries, then a board word
      run.Do(std::string("word ") + word);
      run.Do("wait 0.6");
    }
    run.Do("tap ShuffleButton");
    run.Do("wait 1");
    run.Do("word POT");  // the board is full: the lesson and the level are done
    run.Do("wait 6");
    run.Do("tap NextLevelButton");
    run.Do("wait 3");
    run.Do("tap HintButton");  // paid with one of the five stored hints
    run.Do("wait 1");
    run.Quit();
  }
  std::vector<std::string> names;
  for (const auto& e : Recorded(dir)) names.push_back(e["event"].AsString());
  // Positions in this list are used as indexes below. Each startLevel comes before the
  // guiInteraction of the button that led to it: 0 before 1, and 8 before 9.
  EXPECT_EQ(names, (std::vector<std::string>{"startLevel", "guiInteraction", "wordSelected", "wordSelected",
                                             "wordSelected", "utilityUsed", "wordSelected", "tutorialCompleted",
                                             "startLevel", "guiInteraction", "utilityUsed"}));
  auto events = Recorded(dir);
  ASSERT_EQ(events.size(), names.size());
  auto params = [&](size_t i) { return events[i]["params"]; };
  EXPECT_EQ(params(0).Dump(), "{\"lvl\":1}");
  EXPECT_EQ(params(1).Dump(), "{\"guiLocation\":\"MainScreen\",\"guiName\":\"playButton\",\"guiParam\":\"\"}");
  // These four are the tries TPO, TPO, TOP and POT; position 5 between them is the shuffle.
  for (size_t i : {2u, 3u, 4u, 6u}) EXPECT_EQ(params(i).Keys(), With({"word", "searchResult"})) << i;
  EXPECT_EQ(params(2)["searchResult"].AsString(), "Invalid");
  // The count already includes the word being reported: the two wrong tries give 1 and 2, and the
  // found word reports 0 because it has reset the count.
  EXPECT_EQ(params(2)["failCount"].AsInt(), 1);
  EXPECT_EQ(params(3)["failCount"].AsInt(), 2);
  EXPECT_EQ(params(4)["searchResult"].AsString(), "Found");
  EXPECT_EQ(params(4)["failCount"].AsInt(), 0);
  EXPECT_EQ(params(5).Keys(), With({"utilityType", "coinsUsed"}));
  EXPECT_EQ(params(5)["utilityType"].AsString(), "Shuffle");
  // The shuffle is reported as a utility like the hint, but no coins were spent on it.
  EXPECT_FALSE(params(5)["coinsUsed"].AsBool());
  EXPECT_EQ(params(7).Dump(), "{\"identifier\":\"firstLevelTutorial\"}");
  EXPECT_EQ(params(8).Dump(), "{\"lvl\":2}");
  EXPECT_EQ(params(9).Dump(), "{\"guiLocation\":\"LevelComplete\",\"guiName\":\"playNextButton\",\"guiParam\":\"\"}");
  EXPECT_EQ(params(10)["utilityType"].AsString(), "Hint");
  EXPECT_FALSE(params(10)["coinsUsed"].AsBool()) << "a stored charge paid";
  EXPECT_EQ(params(10)["storedHints"].AsInt(), 4) << "already one fewer";
  EXPECT_EQ(params(10)["levelNumber"].AsInt(), 2);
  // Times may be equal, since events can fall within the same tick, but they may not go backwards.
  for (size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i]["time"].AsInt64(), events[i - 1]["time"].AsInt64());
}

}  // namespace
