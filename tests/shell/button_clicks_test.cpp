// Button clicks in the shipped scene: every button ticks when tapped, unless what it does makes
// a sound of its own (a popup opening, a level starting), which then answers the tap alone.
#include <gtest/gtest.h>

#include "app/SoundBank.h"
#include "board/WordBoardCell.h"
#include "e2e/GameFixture.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shell/ButtonSound.h"
#include "shell/SoundManager.h"

using namespace QuillTest;

namespace {

using Quill::SoundBank;

TEST(ButtonClicks, EveryButtonTicksUnlessItsActionSounds) {
  GameRun run(FreshDataDir("button-clicks"));
  Fernwick::SoundManager& sound = *run.app->refs().soundManager;
  // The effects asked for by one tap and the frames just after it.
  auto tap = [&](const std::string& name) {
    const size_t from = sound.requestedSounds.size();
    run.Do("tap " + name);
    run.Do("wait 0.1");
    std::vector<std::string> effects;
    for (size_t i = from; i < sound.requestedSounds.size(); ++i)
      if (!SoundBank::IsMusic(sound.requestedSounds[i])) effects.push_back(sound.requestedSounds[i]);
    return effects;
  };
  const std::vector<std::string> click{SoundBank::kButtonClick};
  run.Do("wait 0.5");
  EXPECT_EQ(tap("SettingsButton"), std::vector<std::string>{"menu-open"});
  run.Do("back");
  run.Do("wait 0.5");
  // Level 1 opens its lesson with the level, and that popup has its own opening sound.
  EXPECT_EQ(tap("PlayButton"), (std::vector<std::string>{"level-started", "menu-open"}));
  run.Do("wait 1.5");
  run.Do("tap TutorialCloseButton");
  run.Do("wait 0.5");
  EXPECT_EQ(tap("ShuffleButton"), click);
  run.Do("wait 0.5");
  EXPECT_EQ(tap("HintButton"), click);
  run.Do("back");
  run.Do("wait 1");
  EXPECT_EQ(tap("Category_0_0"), click);
  run.Do("wait 1");

  // Board cells are part of the puzzle: their taps answer with the pick or the definition.
  for (auto* button : run.app->scene().FindComponents<Platform::Button>(true)) {
    if (button->gameObject()->GetComponent<Tessary::WordBoardCell>()) continue;
    auto* sounds = button->gameObject()->GetComponent<Fernwick::ButtonSound>();
    ASSERT_NE(sounds, nullptr) << button->gameObject()->name();
    EXPECT_EQ(sounds->soundId, SoundBank::kButtonClick) << button->gameObject()->name();
    EXPECT_TRUE(sounds->givesWayToActionSound) << button->gameObject()->name();
  }
  run.Quit();
}

}  // namespace
