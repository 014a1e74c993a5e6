// Ending the game in the middle of things, and starting after an end that was cut short. The
// scene's teardown destroys children before their parents, so nothing may reach for an object
// that has already gone: the sanitizer build reports any such access; the ordinary build checks
// that the run ends and saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"

namespace QuillTest {

TEST(Teardown, QuittingDuringAShuffleTouchesNoDestroyedLetter) {
  const std::string dataDir = FreshDataDir("quit-shuffle");
  {
    GameRun run(dataDir);
    run.Do("tap PlayButton");
    run.Do("wait 1");
    run.Do("tap ShuffleButton");
    run.Quit();
  }  // the app goes with the letters still on their way
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "save.json"));
  std::filesystem::remove_all(dataDir);
}

// A run killed while writing its save leaves a temporary beside it; the next start removes it.
TEST(Teardown, TheNextStartRemovesTemporariesOfASaveKilledHalfWay) {
  const std::string dataDir = FreshDataDir("leftovers");
  const auto leftover = std::filesystem::path(dataDir) / ".save.json.tmp-k1LLed";
  std::ofstream(leftover) << "{\"progress\":{\"coi";
  {
    GameRun run(dataDir);
    EXPECT_FALSE(std::filesystem::exists(leftover));
    run.Quit();
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest
