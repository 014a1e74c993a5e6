// "Reset progress" in the settings: asked first, the old save kept aside, and the game starts
// again as a new player who keeps the sound switches.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "GameFixture.h"
#include "app/ProgressReset.h"
#include "app/RunGame.h"
#include "platform/FileText.h"

namespace QuillTest {

namespace {

namespace fs = std::filesystem;

// The state is a snapshot, so callers pass a fresh run.State() after each tap and wait.
bool PopupOpen(const Platform::JsonValue& state, const std::string& id) {
  for (const auto& p : state["popups"].AsArray())
    if (p.AsString() == id) return true;
  return false;
}

// Matches the marker anywhere in the file name, so copies of different files are all found.
// Directory order is unspecified, so callers pick a copy by its prefix and not by its position.
std::vector<fs::path> CopiesAside(const std::string& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("-before-reset-") != std::string::npos) out.push_back(e.path());
  return out;
}

TEST(ResetProgress, AsksFirstKeepsTheOldSaveAsideAndStartsANewPlayer) {
  const std::string dataDir = FreshDataDir("reset");
  int startCoins = 0;
  {
    GameRun run(dataDir);
    // Read before any play, so the new player's coins can be compared with a true starting amount
    // instead of a number written into the test.
    startCoins = run.State()["coins"].AsInt();
    run.Do("tap PlayButton");
    run.Do("wait 1");
    for (const auto& w : run.State()["level"]["words"].AsArray()) run.Do("word " + w.AsString());
    run.Do("wait 6");
    ASSERT_EQ(run.State()["lastCompleted"].AsInt(), 1);
    run.Do("tap NextLevelButton");
    run.Do("wait 1");
    // Back may lead to a screen in between before the main one, so up to two taps are allowed. The
    // screen is checked before each tap, which stops the loop from tapping once main is reached.
    for (int i = 0; i < 2 && run.State()["screen"].AsString() != "main"; ++i) {
      run.Do("tap BackButton");
      run.Do("wait 1");
    }
    ASSERT_EQ(run.State()["screen"].AsString(), "main");
    run.Do("tap SettingsButton");
    run.Do("wait 1");
    // Music is switched off while effects stay on. After the reset the two must still differ,
    // which shows that the switches were kept and not set to one common value.
    run.Do("tap MusicToggleOff");
    run.Do("wait 0.5");

    // Changing one's mind leaves everything as it was.
    run.Do("tap SettingsResetButton");
    run.Do("wait 0.8");
    ASSERT_TRUE(PopupOpen(run.State(), "reset_progress"));
    run.Do("tap ResetCancelButton");
    run.Do("wait 0.8");
    EXPECT_FALSE(PopupOpen(run.State(), "reset_progress"));
    EXPECT_TRUE(CopiesAside(dataDir).empty());
    EXPECT_FALSE(run.app->QuitRequested());

    run.Do("tap SettingsResetButton");
    run.Do("wait 0.8");
    run.Do("tap ResetConfirmButton");
    run.Do("wait 0.2");
    EXPECT_TRUE(run.app->QuitDelivered()) << "this run of the game ends";
    // Taking the request also clears it: the first call returns true and the second false, so one
    // reset leads to one restart.
    EXPECT_TRUE(Quill::TakeRestartRequest()) << "and asks for a new one";
    EXPECT_FALSE(Quill::TakeRestartRequest());
  }
  auto copies = CopiesAside(dataDir);
  ASSERT_EQ(copies.size(), 2u) << "the save and the flags are both kept aside";
  // Only the copy whose name begins with "save-" is parsed for progress; rfind with position 0 is
  // a prefix test. The other copy is just counted above.
  for (const auto& copy : copies)
    if (copy.filename().string().rfind("save-", 0) == 0) {
      auto old = Platform::JsonValue::Parse(Platform::ReadFileText(copy.string()).value_or(""));
      ASSERT_TRUE(old);
      EXPECT_TRUE(old->Has("progress")) << "the copy holds the old progress";
    }
  {
    // Here the test itself plays the part of the restart by opening a second game on the same
    // directory.
    GameRun again(dataDir);
    auto state = again.State();
    EXPECT_EQ(state["lastCompleted"].AsInt(), 0);
    EXPECT_EQ(state["coins"].AsInt(), startCoins);
    EXPECT_FALSE(state["sound"]["music"].AsBool()) << "the sound switches are the player's choice and stay";
    EXPECT_TRUE(state["sound"]["effects"].AsBool());
    again.Quit();
  }
  fs::remove_all(dataDir);
}

// The game's own loop starts the new run, and the script carries on in it.
TEST(ResetProgress, TheHeadlessGameStartsAgainAndTheScriptGoesOn) {
  const std::string dataDir = FreshDataDir("reset-loop");
  // Both runs read from this one stream, so the new run goes on with the lines the first has not
  // consumed. The PlayButton tap has to land after the reset for the checks on screen and level to
  // hold.
  std::istringstream in(
      "tap SettingsButton\nwait 1\ntap SettingsResetButton\nwait 1\ntap ResetConfirmButton\nwait 1\n"
      "tap PlayButton\nwait 1\n");
  std::ostringstream out, err;
  int code = Quill::RunGame({"--headless", "--offline", "--mute", "--content", QUILL_CONTENT_DIR, "--data-dir", dataDir,
                             "--script", "-", "--dump-state"},
                            in, out, err);
  EXPECT_EQ(code, 0) << err.str();
  std::string text = out.str();
  // The state is taken from the last line that begins with a brace, past whatever was printed
  // earlier. For "ok\n{...}" rfind gives 2 and the text is cut from 3. With no such line npos + 1
  // wraps to 0, and the whole output is parsed.
  auto state = Platform::JsonValue::Parse(text.substr(text.rfind("\n{") + 1));
  ASSERT_TRUE(state) << text;
  EXPECT_EQ((*state)["screen"].AsString(), "game");
  EXPECT_EQ((*state)["level"]["number"].AsInt(), 1);
  bool saveKept = false;
  // One matching copy is enough, whatever else was set aside and in whatever order the copies are
  // listed.
  for (const auto& copy : CopiesAside(dataDir))
    saveKept = saveKept || copy.filename().string().rfind("save-before-reset-", 0) == 0;
  EXPECT_TRUE(saveKept) << "the old save is kept aside";
  fs::remove_all(dataDir);
}

}  // namespace

}  // namespace QuillTest
