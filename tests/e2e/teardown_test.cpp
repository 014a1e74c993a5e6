// Ending the game in the middle of things: the scene's teardown destroys children before their
// parents, so nothing may reach for an object that has already gone. The sanitizer build reports
// any such access; the ordinary build checks that the run ends and saves.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace QuillTest
