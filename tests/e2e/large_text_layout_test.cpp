// Large text over every screen and popup at the window's size: each label grows where it has
// room, and none is clipped or runs into another label or an icon. The same walk at normal size
// shows the check itself passes a clean layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFixture.h"
#include "TextLayoutCheck.h"
#include "app/ComfortSettings.h"

namespace QuillTest {

namespace {

void Check(GameRun& run, const std::string& where, std::vector<std::string>& problems) {
  run.app->FinishArt();
  auto popups = run.State()["popups"].AsArray();
  const Platform::GameObject* front =
      popups.empty() ? nullptr : run.app->FindActive("Popup_" + popups.back().AsString());
  for (auto& p : TextLayoutProblems(run.app->scene(), front)) problems.push_back(where + ": " + p);
  if (const char* keep = std::getenv("QUILL_E2E_SCREENSHOTS"))
    if (auto* target = run.driver->Render()) target->SavePng((std::filesystem::path(keep) / (where + ".png")).string());
}

// Every screen and the popups a player meets on the way, checked at each stop.
std::vector<std::string> WalkEveryScreen(bool large) {
  const std::string dataDir = FreshDataDir(large ? "large-text" : "normal-text");
  std::ofstream(std::filesystem::path(dataDir) / "settings.json")
      << "{\"offline\": true, \"largeText\": " << (large ? "true" : "false") << "}";
  std::vector<std::string> problems;
  const std::string size = large ? "large-" : "normal-";
  {
    GameRun run(dataDir);
    EXPECT_EQ(Platform::Text::Scale(), large ? Quill::kLargeTextScale : 1.0f);
    run.Do("wait 0.5");
    Check(run, size + "main", problems);
    run.Do("tap SettingsButton");
    run.Do("wait 1");
    Check(run, size + "settings", problems);
    run.Do("tap SettingsResetButton");
    run.Do("wait 1");
    Check(run, size + "reset_progress", problems);
    run.Do("tap ResetCancelButton");
    run.Do("wait 0.5");
    run.Do("tap SettingsCloseButton");
    run.Do("wait 0.8");

    run.Do("tap PlayButton");
    run.Do("wait 1");
    Check(run, size + "first_level_tutorial", problems);
    run.Do("tap TutorialCloseButton");
    run.Do("wait 0.5");
    Check(run, size + "game", problems);
    for (const auto& w : run.State()["level"]["words"].AsArray()) run.Do("word " + w.AsString());
    run.Do("wait 6");
    Check(run, size + "level_complete", problems);
    run.Do("tap NextLevelButton");
    run.Do("wait 1");
    Check(run, size + "game_level_2", problems);
    run.Do("tap BackButton");
    run.Do("wait 1");
    Check(run, size + "pack", problems);
    run.Do("tap Category_0_0");
    run.Do("wait 1");
    Check(run, size + "level", problems);
    run.Do("tap StoreButton");
    run.Do("wait 1");
    Check(run, size + "store", problems);
    run.Quit();
  }
  std::filesystem::remove_all(dataDir);
  Platform::Text::SetScale(1);
  return problems;
}

std::string Lines(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += "\n  " + p;
  return out;
}

TEST(TextLayout, AtNormalSizeNoLabelIsClippedOrOverlapping) {
  auto problems = WalkEveryScreen(false);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(TextLayout, AtLargeSizeNoLabelIsClippedOrOverlapping) {
  auto problems = WalkEveryScreen(true);
  EXPECT_TRUE(problems.empty()) << Lines(problems);
}

}  // namespace

}  // namespace QuillTest
