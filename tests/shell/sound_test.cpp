// Sounds by id: clip choice, the switches and their save section, ducking and the music fade,
// one-shot clean-up and the jukebox chain.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShellFixture.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "shell/ButtonSound.h"
#include "shell/Jukebox.h"

using namespace QuillTest;
using Fernwick::SoundType;

namespace {

// Plays sounds by id through the sound manager of a ShellScene and follows each from request to
// clean-up. Checks draw on several views of the same sound: the manager's looping and playing
// lists, the "sound_" objects under the services object, the position of the mixer voice, and the
// volume of the music group. Fades, delays and clean-up need frames to run, so tests request
// something, advance a measured time and look again. Tests about saved switches or late clips
// build their own scene, because the file or the waiting state must be in place before Begin.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes the random choice of clips the same on every run.
    Platform::Random::SetSeed(7);
    shell.sound->RegisterClips("word-correct", {Tone("correct", 0.5f)});
    shell.Begin();
  }
  // Counts the objects that exist for an id. Destroyed ones are left out, because they may still
  // be listed among the children.
  int SoundObjects(const std::string& id) {
    int n = 0;
    for (auto* child : shell.services->children())
      if (child->name() == "sound_" + id && !child->IsDestroyed()) ++n;
    return n;
  }
  // Fading and ducking change the group volume, where 0 dB is the normal level, while the music
  // switch changes the volume of the source. The two have to be checked separately.
  float MusicDb() { return shell.mixer.GroupVolumeDb(shell.sound->musicMixer); }
  ShellScene shell;
};

TEST_F(Sound, BackgroundMusicDrawsAgainRatherThanRepeatItsLastClip) {
  std::vector<std::string> clips;
  for (int i = 0; i < 12; ++i) {
    shell.sound->Play("bkg-music", true, 0);
    clips.push_back(shell.sound->FindSource("bkg-music")->Source().Clip()->name);
    // Stopping by type skips the fade, so the next round finds only its new source and not one
    // that is still fading.
    shell.sound->Stop(SoundType::Music);  // at once, without the fade
  }
  for (size_t i = 1; i < clips.size(); ++i) EXPECT_NE(clips[i], clips[i - 1]) << i;
}

TEST_F(Sound, OneShotObjectGoesInTheFrameAfterItEnds) {
  shell.sound->Play("word-correct");
  // The clip lasts 0.5 s: at 0.45 s its object must still be there, and at 0.55 s it must be gone.
  EXPECT_EQ(SoundObjects("word-correct"), 1);
  EXPECT_TRUE(shell.sound->IsPlaying("word-correct"));
  shell.Frames(0.45f);
  EXPECT_EQ(SoundObjects("word-correct"), 1);
  shell.Frames(0.1f);
  EXPECT_FALSE(shell.sound->IsPlaying("word-correct"));
  EXPECT_EQ(SoundObjects("word-correct"), 0);
}

TEST_F(Sound, UnknownIdLogsAndSwitchedOffKindsPlayNothing) {
  Platform::LogCapture log;
  shell.sound->Play("no-such-sound");
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                           "[SoundManager] There is no Sound Info with the given id: no-such-sound"));
  log.Clear();
  // The switches are off before anything is asked for, so both requests are dropped: nothing
  // enters either list and, unlike an unknown id, nothing is logged.
  shell.sound->SetSoundTypeOnOff(SoundType::Music, false, true);
  shell.sound->SetSoundTypeOnOff(SoundType::SoundEffect, false, false);
  shell.sound->Play("bkg-music", true, 0);
  shell.sound->Play("word-correct");
  EXPECT_TRUE(shell.sound->loopingAudioSources.empty());
  EXPECT_TRUE(shell.sound->playingAudioSources.empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(Sound, MusicOffSilencesAndOnRestoresWithoutRestarting) {
  shell.sound->Play("bkg-music", true, 0);
  auto* theme = shell.sound->FindSource("bkg-music");
  auto voice = theme->Source().Voice();
  // With false as the last argument, switching music off only silences it and the track runs on.
  // With true, as used further down, it is stopped.
  shell.sound->SetSoundTypeOnOff(SoundType::Music, false, false);
  EXPECT_FLOAT_EQ(theme->Source().Volume(), 0);
  EXPECT_TRUE(theme->Source().IsPlaying());
  shell.sound->SetSoundTypeOnOff(SoundType::Music, true, false);
  EXPECT_FLOAT_EQ(theme->Source().Volume(), 1);
  // The same voice means the track carried on from where it was; a restart would have begun a new
  // one.
  EXPECT_EQ(theme->Source().Voice(), voice);
  // Settings closed with music off: now it stops.
  shell.sound->SetSoundTypeOnOff(SoundType::Music, false, true);
  EXPECT_FALSE(shell.sound->IsLooping("bkg-music"));
  // Back on with nothing playing: the menu theme starts (no screen is current here).
  shell.sound->SetSoundTypeOnOff(SoundType::Music, true, false);
  EXPECT_TRUE(shell.sound->IsLooping("bkg-music"));
}

TEST_F(Sound, StoppingTheThemeFadesTheMusicGroupFirstAndBlocksItsDucking) {
  auto& duck = shell.sound->RegisterClips("coins-awarded", {Tone("coins", 1.0f)});
  // This sound would normally lower the music group within 0.1 s of its 1 s length, so ducking
  // that was let through would disturb the fade measured below.
  duck.shouldDuckFor = true;
  duck.duckDownMod = 0.1f;
  shell.sound->Play("bkg-music", true, 0);
  shell.sound->Stop("bkg-music");
  // Still heard while it fades, but no longer counted: a screen that wants it asks afresh.
  EXPECT_FALSE(shell.sound->IsLooping("bkg-music"));
  EXPECT_EQ(SoundObjects("bkg-music"), 1);
  shell.Frames(0.25f);
  // The fade falls by about 40 dB a second: roughly -10 dB after 0.25 s and -18 dB after 0.45 s.
  // By 0.55 s it is over, the object is gone and the group is back at 0 dB for whatever plays
  // next.
  EXPECT_NEAR(MusicDb(), -10, 1.0);
  shell.sound->Play("coins-awarded");  // ducks the music group: skipped during the fade
  shell.Frames(0.2f);
  EXPECT_NEAR(MusicDb(), -18, 1.0);
  shell.Frames(0.1f);
  EXPECT_EQ(SoundObjects("bkg-music"), 0);
  EXPECT_FLOAT_EQ(MusicDb(), 0);
  // The block on ducking must end with the fade, or later sounds could no longer lower the music.
  EXPECT_FALSE(shell.sound->overrideDuck);
}

TEST_F(Sound, DuckingLowersTheOtherGroupAndRecovers) {
  // The three factors are shares of the clip's length, so the 2 s tone gives the times noted
  // beside them.
  auto& asset = shell.sound->RegisterClips("level-completed", {Tone("done", 2.0f)});
  asset.shouldDuckFor = true;
  asset.duckDownMod = 0.25f;     // 0.5 s down to -5 dB
  asset.duckUpDelayMod = 0.25f;  // hold 0.5 s
  asset.duckUpMod = 0.5f;        // 1 s back up
  shell.sound->Play("level-completed");
  shell.Frames(0.5f);
  // The bottom is reached at 0.5 s and held until 1.0 s. At 1.5 s the rise is half done, at -2.5
  // dB, and at 2.1 s it is complete. The tolerances allow for frame steps.
  EXPECT_NEAR(MusicDb(), -5, 0.2);
  shell.Frames(0.5f);
  EXPECT_NEAR(MusicDb(), -5, 0.2);
  shell.Frames(0.5f);
  EXPECT_NEAR(MusicDb(), -2.5, 0.3);
  shell.Frames(0.6f);
  EXPECT_FLOAT_EQ(MusicDb(), 0);
  // The sound plays in the effects group, which keeps its level; only the other group gives way.
  EXPECT_FLOAT_EQ(shell.mixer.GroupVolumeDb(shell.sound->soundMixer), 0);
}

// An id with an underscore and the same id with "-rev" stop each other, whichever is played first.
// Without the underscore both may sound together. The tones last 1 s and no frames run, so a sound
// that is no longer playing was stopped and did not just end.
TEST_F(Sound, LetterRuleStopsTheCounterpartOfUnderscoreIds) {
  shell.sound->RegisterClips("w_lttr3", {Tone("l3", 1)});
  shell.sound->RegisterClips("w_lttr3-rev", {Tone("l3r", 1)});
  shell.sound->RegisterClips("lttr3", {Tone("plain", 1)});
  shell.sound->RegisterClips("lttr3-rev", {Tone("plainr", 1)});
  shell.sound->Play("w_lttr3");
  shell.sound->Play("w_lttr3-rev");
  EXPECT_FALSE(shell.sound->IsPlaying("w_lttr3"));
  shell.sound->Play("w_lttr3");
  EXPECT_FALSE(shell.sound->IsPlaying("w_lttr3-rev"));
  shell.sound->Play("lttr3");
  shell.sound->Play("lttr3-rev");
  EXPECT_TRUE(shell.sound->IsPlaying("lttr3"));
}

TEST_F(Sound, JukeboxChainsTracksSurvivesAPauseAndEndsOnStopOrQuit) {
  shell.sound->Play("jukebox-music");
  ASSERT_NE(Fernwick::Jukebox::instance, nullptr);
  // Counts how often the id was requested, so a track started by the jukebox itself can be told
  // from the first one still running.
  auto plays = [&] {
    auto& asked = shell.sound->requestedSounds;
    return std::count(asked.begin(), asked.end(), std::string("jukebox-music"));
  };
  // A pause may make the track look as if it had ended. It must not start the next one early,
  // which would raise the count below above 2.
  shell.scene.SendPause(true);
  shell.scene.SendPause(false);
  shell.Frames(3.1f);  // the 3 s track ended: the next one follows
  EXPECT_TRUE(shell.sound->IsPlaying("jukebox-music"));
  EXPECT_EQ(plays(), 2);
  // The finished track's object has been removed, so the chain does not pile up objects.
  EXPECT_EQ(SoundObjects("jukebox-music"), 1);

  shell.sound->Stop("jukebox-music");
  shell.Frames(0.1f);
  EXPECT_FALSE(shell.sound->IsPlaying("jukebox-music"));

  // The third and last request. After the quit signal the track runs out within 3.2 s without a
  // successor, so the count stays at 3.
  shell.sound->Play("jukebox-music");
  shell.scene.SendQuit();
  shell.Frames(3.2f);
  EXPECT_FALSE(shell.sound->IsPlaying("jukebox-music"));
  EXPECT_EQ(plays(), 3);
}

TEST(SoundSave, SwitchesRoundTripThroughTheirSection) {
  std::string written;
  {
    ShellScene shell;
    shell.Begin();
    EXPECT_TRUE(shell.sound->IsMusicOn());
    EXPECT_TRUE(shell.sound->IsSoundEffectsOn());
    shell.sound->SetSoundTypeOnOff(SoundType::Music, false, true);
    written = shell.saves->Save();
    // Pins the exact text of the section, including the order of its keys.
    EXPECT_NE(written.find("\"sound_manager\":{\"is_music_on\":false,\"is_sound_effects_on\":true}"), std::string::npos)
        << written;
  }
  struct Case {
    const char* file;
    bool music, effects;
  };
  // Only real booleans are taken from the file. The text "no", a missing key and a missing section
  // each leave the switch at its default, which is on.
  for (const Case& c :
       {Case{R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":false}})", false, false},
        Case{R"({"sound_manager":{"is_music_on":"no"}})", true, true}, Case{R"({"other":1})", true, true}}) {
    ShellScene shell;
    // Written before Begin, so the saved switches are there when the scene starts.
    shell.dataDir.WriteRaw("save.json", c.file);
    shell.Begin();
    EXPECT_EQ(shell.sound->IsMusicOn(), c.music) << c.file;
    EXPECT_EQ(shell.sound->IsSoundEffectsOn(), c.effects) << c.file;
  }
}

// The clips of a sound bank made on a worker arrive some frames after the first requests.
size_t SoundLines(const Platform::LogCapture& log) {
  // Counts only the sound manager's own lines, so messages from other parts of the scene don't
  // affect the totals.
  const auto entries = log.Entries();
  return size_t(std::count_if(entries.begin(), entries.end(), [](const Platform::LogEntry& e) {
    return e.text.find("[SoundManager]") != std::string::npos;
  }));
}

TEST(SoundBankArrivingLate, RequestsWaitForTheirClipsWithoutALogLine) {
  ShellScene shell;
  // From here on, a missing clip means "not yet" rather than an error, so requests are held and
  // nothing is logged.
  shell.sound->AwaitClips();
  Platform::LogCapture log;
  shell.Begin();
  shell.sound->Play("late-theme", true, 1.0f);   // music-like request with a delay still to run
  shell.sound->Play("late-click");               // an effect of the moment
  shell.sound->Play("never-made");               // the bank will not bring this one
  shell.sound->Play("late-cancelled", true, 0);  // asked for, then stopped before the clips came
  shell.sound->Stop("late-cancelled");
  // A held request is not yet a looping sound: it has no clip and so nothing to play.
  EXPECT_TRUE(shell.sound->IsHeld("late-theme"));
  EXPECT_FALSE(shell.sound->IsLooping("late-theme"));
  EXPECT_EQ(SoundLines(log), 0u);

  // Uses up 0.4 s of the theme's 1 s delay before its clip arrives, so 0.6 s should be left.
  shell.Frames(0.4f);
  shell.sound->RegisterClips("late-theme", {Tone("theme", 3)});
  shell.sound->RegisterClips("late-click", {Tone("click", 0.2f)});
  shell.sound->RegisterClips("late-cancelled", {Tone("cancelled", 1)});
  // The theme starts with what is left of its delay; the click's moment has passed.
  ASSERT_TRUE(shell.sound->IsLooping("late-theme"));
  auto* theme = shell.sound->FindSource("late-theme");
  // After 0.9 s in all the theme is still waiting; after 1.2 s about 0.2 s has been heard. Had the
  // delay begun again when the clip arrived, it would still be silent.
  shell.Frames(0.5f);
  EXPECT_NEAR(shell.mixer.Time(theme->Source().Voice()), 0, 1e-3);
  shell.Frames(0.3f);
  EXPECT_GT(shell.mixer.Time(theme->Source().Voice()), 0.1f);
  EXPECT_FALSE(shell.sound->IsPlaying("late-click"));
  EXPECT_FALSE(shell.sound->IsLooping("late-cancelled"));

  // Once the clips are in, what is still missing is reported as usual.
  EXPECT_TRUE(
      log.Contains(Platform::LogLevel::Error, "[SoundManager] There is no Sound Info with the given id: never-made"));
  // The single line belongs to "never-made". The click that came too late and the request that was
  // stopped are dropped without a word.
  EXPECT_EQ(SoundLines(log), 1u);
  log.Clear();
  // The waiting is over, so a missing id is now reported at once, without a frame in between.
  shell.sound->Play("never-made");
  EXPECT_EQ(SoundLines(log), 1u);
}

TEST(SoundBankArrivingLate, AWaitThatNeverEndsGivesUpAfterItsLimit) {
  ShellScene shell;
  // The limit is 2 s: after 1.5 s the request is still held in silence, and after 2.5 s it is
  // reported like any unknown id.
  shell.sound->AwaitClips(2);
  Platform::LogCapture log;
  shell.Begin();
  shell.sound->Play("never-made");
  shell.Frames(1.5f);
  EXPECT_EQ(SoundLines(log), 0u);
  shell.Frames(1.0f);
  EXPECT_TRUE(
      log.Contains(Platform::LogLevel::Error, "[SoundManager] There is no Sound Info with the given id: never-made"));
}

TEST_F(Sound, ButtonSoundPlaysItsIdOnEveryClick) {
  auto* object = shell.scene.CreateObject("button");
  auto* button = object->AddComponent<Platform::Button>();
  object->AddComponent<Fernwick::ButtonSound>()->soundId = "click";
  shell.Tick();
  // The manager may have had requests already, so the clicks are counted from here.
  const size_t before = shell.sound->requestedSounds.size();
  button->Click();
  button->Click();
  ASSERT_EQ(shell.sound->requestedSounds.size(), before + 2);
  EXPECT_EQ(shell.sound->requestedSounds.back(), "click");
  EXPECT_EQ(SoundObjects("click"), 2);
  // A click after the manager is gone does nothing at all.
  shell.scene.Destroy(shell.services);
  shell.Tick();
  button->Click();
}

TEST_F(Sound, AGivingWayClickSoundsOnlyWhenTheActionMakesNoSoundOfItsOwn) {
  shell.sound->RegisterClips("pick", {Tone("pick", 0.2f)});
  std::string actionSound;  // what the buttons' own action plays, "" for nothing
  // Plays nothing for an empty id, and loops only the theme.
  auto action = [&] {
    if (!actionSound.empty()) shell.sound->Play(actionSound, actionSound == "bkg-music", 0);
  };
  // One button hears its action before the click sound is asked for, the other after.
  std::vector<Platform::Button*> buttons;
  // Listeners are called in the order they were added, so adding the action before or after the
  // tick decides which of the two hears the click first.
  for (bool actionFirst : {true, false}) {
    auto* object = shell.scene.CreateObject("button");
    auto* button = object->AddComponent<Platform::Button>();
    auto* click = object->AddComponent<Fernwick::ButtonSound>();
    click->soundId = "click";
    click->givesWayToActionSound = true;
    if (actionFirst) button->onClick.Add(action);
    shell.Tick();  // the click sound listens from here
    if (!actionFirst) button->onClick.Add(action);
    buttons.push_back(button);
  }
  struct Case {
    std::string action;
    bool effectsOn;
    int clicksHeard;
  };
  // With no action sound the click is heard. "pick" is an effect and replaces it. Music does not
  // count as the action's own sound, so the click is heard beside the theme. With effects off
  // there is no click, even though the action is silent.
  for (const Case& c : {Case{"", true, 1}, Case{"pick", true, 0}, Case{"bkg-music", true, 1}, Case{"", false, 0}}) {
    for (size_t b = 0; b < buttons.size(); ++b) {
      shell.sound->SetSoundTypeOnOff(SoundType::SoundEffect, c.effectsOn, false);
      actionSound = c.action;
      buttons[b]->Click();
      // The second button's action sounds only after the click sound was asked for, so whether it
      // gives way can't be settled within the click itself. The result is read one tick later.
      shell.Tick();
      EXPECT_EQ(SoundObjects("click"), c.clicksHeard)
          << "'" << c.action << "' effects " << c.effectsOn << " button " << b;
      shell.Frames(0.5f);
      // Ends the theme started by the music case. The 0.6 s outlast its fade of about half a
      // second, so the next round starts without it.
      shell.sound->Stop("bkg-music");
      shell.Frames(0.6f);
    }
  }
}

}  // namespace
