// The dark look from the settings: the toggle saves the choice and starts the game again in the
// same place of progress, built in the new look and with the settings open; the toggle turns it
// back the same way.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFixture.h"
#include "app/ComfortSettings.h"
#include "app/ProgressReset.h"
#include "app/Theme.h"
#include "board/WordBoardCell.h"
#include "game/GameController.h"
#include "platform/Image.h"

namespace QuillTest {

namespace {

namespace Theme = Quill::Theme;

// The colour of an empty board cell's face on the next level to play.
Platform::Color EmptyFace(GameRun& run) {
  run.Do("tap PlayButton");
  run.Do("wait 1");
  for (auto* cell : run.app->scene().FindComponents<Tessary::WordBoardCell>(false))
    if (cell->gameObject()->activeInHierarchy() && cell->CurrentState() == Tessary::WordBoardCell::State::Blank)
      if (auto* face = cell->gameObject()->FindChild("Face")) return face->GetComponent<Platform::Image>()->color();
  ADD_FAILURE() << "no empty cell on the board";
  return {};
}

// From the game screen, flips the settings' dark-theme toggle to `side` ("On" or "Off"); the
// run then ends.
void ToggleDarkTheme(GameRun& run, const std::string& side) {
  for (int screens = 0; screens < 2; ++screens) {  // to the pack list, then home
    run.Do("tap BackButton");
    run.Do("wait 1");
  }
  run.Do("tap SettingsButton");
  run.Do("wait 1");
  run.Do("tap DarkThemeToggle" + side);
  run.Do("wait 0.5");
  EXPECT_TRUE(run.app->QuitDelivered()) << "this run ends";
  EXPECT_TRUE(Quill::TakeRestartRequest()) << "and asks for a new one";
}

// The new run opens on the home screen with the settings in front; closes them.
void SettingsOpenAgain(GameRun& run) {
  run.Do("wait 1");
  auto state = run.State();
  EXPECT_EQ(state["screen"].AsString(), "main");
  EXPECT_EQ(state["popups"].Dump(), R"(["settings"])");
  run.Do("tap SettingsCloseButton");
  run.Do("wait 1");
}

TEST(DarkTheme, TheToggleSavesTheLookAndTheGameStartsAgainInIt) {
  const std::string dataDir = FreshDataDir("dark-theme");
  {
    GameRun run(dataDir);
    EXPECT_EQ(Theme::CurrentMode(), Theme::Mode::Light);
    EXPECT_EQ(EmptyFace(run), Theme::PaletteFor(Theme::Mode::Light).cellFace);
    run.Do("tap TutorialCloseButton");
    for (const auto& w : run.State()["level"]["words"].AsArray()) run.Do("word " + w.AsString());
    run.Do("wait 6");
    run.Do("tap NextLevelButton");
    run.Do("wait 1");
    ToggleDarkTheme(run, "On");
  }
  EXPECT_EQ(Quill::ReadComfortSettings().theme, Theme::Mode::Dark);
  {
    GameRun run(dataDir);
    EXPECT_EQ(Theme::CurrentMode(), Theme::Mode::Dark);
    SettingsOpenAgain(run);
    EXPECT_EQ(run.State()["lastCompleted"].AsInt(), 1) << "the progress is kept";
    EXPECT_EQ(EmptyFace(run), Theme::PaletteFor(Theme::Mode::Dark).cellFace);
    ToggleDarkTheme(run, "Off");
  }
  {
    GameRun run(dataDir);
    EXPECT_EQ(Theme::CurrentMode(), Theme::Mode::Light);
    SettingsOpenAgain(run);
    run.Quit();
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace

}  // namespace QuillTest
