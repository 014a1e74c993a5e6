/*
 * Covers the sound output that the whole process shares and the AudioSource objects that play
 * through it. The first group of tests swaps what stands behind AudioOutput(): the silent default,
 * a device that refuses to open, and SDL under a driver named in SDL_AUDIODRIVER. In silence,
 * playback moves only when Update is given frame time; with an SDL device open, Update no longer
 * moves it. The second group gives each source a private mixer and steps it by hand with Mix or
 * Advance, so no device or clock takes part. Tests of the shared output must start and end with
 * the audio shut down, which their fixture sees to.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/AudioSource.h"
#include "platform/AudioSourceComponent.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdl/SdlAudioDevice.h"

using namespace Platform;

namespace {

// Mono clip with every sample at 0.25, so an output level divided by 0.25 is the gain that was
// applied. Tone(0.5f) holds 24000 samples.
AudioClipPtr Tone(float seconds, int rate = 48000) {
  return MakeAudioClip("tone", std::vector<float>(std::size_t(seconds * float(rate)), 0.25f), 1, rate);
}

// Leaves the process-wide audio as every other test expects it: silent, nothing playing.
struct ProcessAudioTest : ::testing::Test {
  // Also shuts down on entry, so a device opened earlier in the process cannot carry over into the
  // test.
  void SetUp() override { ShutdownAudio(); }
  void TearDown() override {
    Audio().StopAll();
    ShutdownAudio();
  }
};

TEST_F(ProcessAudioTest, BeforeAnyDeviceOpensSoundKeepsGameTime) {
  EXPECT_TRUE(AudioOutput().IsOpen());
  EXPECT_FALSE(AudioOutput().ProducesSound());

  AudioSource source;
  source.SetClip(Tone(0.5f));
  source.Play();
  // 29 frames come to about 0.483 s, just short of the 0.5 s clip. Two more follow below because
  // the 30th lands right on the end, where float rounding could leave a sliver unplayed.
  for (int frame = 0; frame < 29; ++frame) AudioOutput().Update(1.0f / 60.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 29.0f / 60.0f, 1e-3);
  AudioOutput().Update(1.0f / 60.0f);
  AudioOutput().Update(1.0f / 60.0f);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(ProcessAudioTest, PausedSilentDeviceHoldsPlayback) {
  AudioSource source;
  source.SetClip(Tone(0.1f));
  source.Play();
  AudioOutput().SetPaused(true);
  // One second is ten times the clip's length, so only the pause can keep it playing. The same
  // step after the pause ends it.
  AudioOutput().Update(1.0f);
  EXPECT_TRUE(source.IsPlaying());
  AudioOutput().SetPaused(false);
  AudioOutput().Update(1.0f);
  EXPECT_FALSE(source.IsPlaying());
}

// Inherits the base constructor so it can be built on the shared mixer, then fails in Open. It
// reports IsOpen as false, which lets the test tell it apart from the silent output that must
// remain in use.
struct FailingDevice final : AudioDevice {
  using AudioDevice::AudioDevice;
  bool Open() override {
    Log::Warning("[Audio] test device refuses to open");
    return false;
  }
  void Close() override {}
  bool IsOpen() const override { return false; }
  bool ProducesSound() const override { return false; }
};

TEST_F(ProcessAudioTest, DeviceThatCannotOpenLeavesTheGameSilentButTimed) {
  EXPECT_FALSE(InstallAudioDevice(std::make_unique<FailingDevice>(Audio())));
  EXPECT_TRUE(AudioOutput().IsOpen());
  EXPECT_FALSE(AudioOutput().ProducesSound());
  AudioSource source;
  source.SetClip(Tone(0.1f));
  source.Play();
  AudioOutput().Update(0.2f);
  EXPECT_FALSE(source.IsPlaying());
}

// Restores SDL_AUDIODRIVER when the test ends.
struct ScopedAudioDriver {
  explicit ScopedAudioDriver(const char* driver) {
    // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
    // If it stays empty, the destructor removes the variable.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~ScopedAudioDriver() {
    if (previous.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  }
  std::string previous;
};

TEST_F(ProcessAudioTest, NoSoundCardLogsOneLineAndFallsBackToSilence) {
  ScopedAudioDriver driver("no-such-driver");
  // Capturing starts before the open, so the count of one covers everything logged during the
  // attempt.
  LogCapture log;
  if (OpenSdlAudio()) GTEST_SKIP() << "SDL audio was already running in this process";
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Audio]"));
  EXPECT_FALSE(AudioOutput().ProducesSound());

  AudioSource source;
  source.SetClip(Tone(0.1f));
  source.Play();
  AudioOutput().Update(0.2f);
  EXPECT_FALSE(source.IsPlaying());
}

// Whatever the machine has (a card or none), opening the sound through ALSA prints nothing of
// ALSA's own: a player without a card sees the game's one warning line and nothing else.
TEST_F(ProcessAudioTest, AlsaPrintsNothingOfItsOwnWhileTheCardIsProbed) {
  ScopedAudioDriver driver("alsa");
  std::FILE* capture = std::tmpfile();
  ASSERT_NE(capture, nullptr);
  // Flushes text already buffered for stderr, which would otherwise end up in the capture. The
  // swap is made on descriptor 2 itself because a C library's output does not pass through C++
  // streams.
  std::fflush(stderr);
  const int savedStderr = dup(2);
  dup2(fileno(capture), 2);
  const bool opened = OpenSdlAudio();
  // Flushed again before descriptor 2 is put back, so late text still lands in the capture file.
  std::fflush(stderr);
  dup2(savedStderr, 2);
  close(savedStderr);
  // The duplicated descriptor shares its file offset with the capture, so writing has left it at
  // the end.
  std::rewind(capture);
  std::string printed;
  char buffer[512];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) printed.append(buffer, n);
  std::fclose(capture);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  if (!opened) {
    EXPECT_FALSE(AudioOutput().ProducesSound());
  }
}

TEST_F(ProcessAudioTest, SdlDeviceDrivesTheMixerAtTheRateItGot) {
  ScopedAudioDriver driver("dummy");
  if (!OpenSdlAudio()) GTEST_SKIP() << "no SDL audio driver available";
  EXPECT_TRUE(AudioOutput().ProducesSound());
  auto* device = dynamic_cast<SdlAudioDevice*>(&AudioOutput());
  ASSERT_NE(device, nullptr);
  EXPECT_GT(device->SampleRate(), 0);
  // Were the two rates to differ, every clip would play at the wrong speed and pitch.
  EXPECT_EQ(Audio().OutputRate(), device->SampleRate());
  // The card keeps time now, not the frame time.
  AudioSource source;
  source.SetClip(Tone(10.0f));
  source.Play();
  // 20 s of frame time would finish the 10 s clip if Update still moved playback.
  AudioOutput().Update(20.0f);
  EXPECT_TRUE(source.IsPlaying());

  ShutdownAudio();
  EXPECT_FALSE(AudioOutput().ProducesSound());
  EXPECT_TRUE(OpenSdlAudio());  // closes cleanly, so it opens again
}

// At the end of the process the card stops pulling from the mixer at once, without the close
// that waits out the driver's drain; the output is silence from then on.
TEST_F(ProcessAudioTest, LeftForExitTheCardNoLongerPullsTheMixer) {
  ScopedAudioDriver driver("dummy");
  if (!OpenSdlAudio()) GTEST_SKIP() << "no SDL audio driver available";
  AudioSource source;
  source.SetClip(Tone(10.0f));
  source.Play();
  const auto started = std::chrono::steady_clock::now();
  LeaveAudioForExit();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(20));
  EXPECT_FALSE(AudioOutput().ProducesSound());
  // Read after leaving, then compared 100 ms later: a card still pulling would have moved it on.
  const float heldAt = source.Time();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FLOAT_EQ(source.Time(), heldAt);
}

struct AudioSourceTest : ::testing::Test {
  AudioMixer mixer{8, 48000};
  // Returns interleaved stereo, so index 10 is the left sample of frame 5.
  std::vector<float> Render(int frames) {
    std::vector<float> out(std::size_t(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
  }
};

TEST_F(AudioSourceTest, SettingsReachTheVoiceWhilePlaying) {
  AudioSource source(&mixer);
  source.SetClip(Tone(1.0f));
  source.SetVolume(0.5f);
  source.Play();
  EXPECT_NEAR(Render(16)[10], 0.125f, 1e-4);
  source.SetVolume(0.0f);
  EXPECT_EQ(Render(512)[1000], 0.0f);  // after the short glide
  source.SetVolume(1.0f);
  // Volume is back at 1, so the silence comes from mute alone, and the voice keeps running under
  // it.
  source.SetMute(true);
  EXPECT_EQ(Render(512)[1000], 0.0f);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndDestructionStops) {
  {
    AudioSource source(&mixer);
    source.SetClip(Tone(1.0f));
    source.Play();
    mixer.Advance(0.5);
    // Playing again replaces the source's own voice instead of adding a second one, so the count
    // stays at 1.
    source.Play();
    EXPECT_EQ(mixer.PlayingCount(), 1);
    EXPECT_NEAR(source.Time(), 0.0f, 1e-6);
  }
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, DelayedPlayAndStartTime) {
  AudioSource source(&mixer);
  source.SetClip(Tone(1.0f));
  source.SetTime(0.75f);
  source.PlayDelayed(0.5f);
  mixer.Advance(0.4);
  EXPECT_TRUE(source.IsPlaying());
  // Time holds at the chosen start position while the delay runs.
  EXPECT_NEAR(source.Time(), 0.75f, 1e-5);
  mixer.Advance(0.4);  // 0.1 s of delay left, then the last 0.25 s of the clip
  EXPECT_FALSE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
  LogCapture log;
  AudioSource source(&mixer);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(log.Contains("Cannot play clip"));
}

TEST_F(AudioSourceTest, SoundOnASceneObjectEndsWithTheObject) {
  Scene scene;
  GameObject* deactivated = scene.CreateObject("sound_a");
  GameObject* destroyed = scene.CreateObject("sound_b");
  AudioSource* sources[2];
  GameObject* objects[2] = {deactivated, destroyed};
  for (int i = 0; i < 2; ++i) {
    sources[i] = &objects[i]->AddComponent<AudioSourceComponent>(&mixer)->Source();
    sources[i]->SetClip(Tone(1.0f));
    sources[i]->Play();
  }
  deactivated->SetActive(false);
  EXPECT_FALSE(sources[0]->IsPlaying());
  scene.Destroy(destroyed);
  // Destroy only marks the object; the flush carries it out, and the component's source ends its
  // voice with it.
  scene.FlushDestroyed();
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

}  // namespace
