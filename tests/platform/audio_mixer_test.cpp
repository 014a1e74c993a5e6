/*
 * Checks AudioMixer by playing clips of known samples and comparing the output with values worked
 * out by hand. Play returns a voice handle, and later commands and queries go through that handle.
 * Time moves only when a test calls Mix, which writes interleaved stereo, or Advance, which moves
 * playback without producing samples. Constant clips expose gain and timing, while ramps expose
 * the read position. The last test instead mixes on a second thread while commands arrive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Log.h"

using namespace Platform;

namespace {

constexpr int kRate = 48000;

// A frame is one sample per channel, so the sample count is frames times channels.
AudioClipPtr Constant(float value, int frames, int rate = kRate, int channels = 1) {
  return MakeAudioClip("constant", std::vector<float>(std::size_t(frames * channels), value), channels, rate);
}

// Sample i holds i / frames, so the output shows exactly where in the clip the mixer read.
AudioClipPtr Ramp(int frames, int rate = kRate) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  // The values stop just short of 1, so the jump back to 0 marks a loop's wrap.
  for (int i = 0; i < frames; ++i) s[std::size_t(i)] = float(i) / float(frames);
  return MakeAudioClip("ramp", std::move(s), 1, rate);
}

std::vector<float> Render(AudioMixer& mixer, int frames) {
  std::vector<float> out(std::size_t(frames) * 2, 123.0f);  // garbage Mix must overwrite
  mixer.Mix(out.data(), frames);
  return out;
}

// Frame 5 has its left sample at index 10 and its right at 11.
float Left(const std::vector<float>& out, int frame) { return out[std::size_t(frame) * 2]; }
float Right(const std::vector<float>& out, int frame) { return out[std::size_t(frame) * 2 + 1]; }

struct AudioMixerTest : ::testing::Test {
  AudioMixer mixer{8, kRate};
};

// One row of the gain table: the voice's volume, its group's level in decibels, and the factor
// both together should put on the samples.
struct GainCase {
  float volume;
  float groupDb;
  float expectedGain;
};

class AudioMixerGainTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(AudioMixerGainTest, VoiceVolumeTimesGroupDecibels) {
  AudioMixer mixer(4, kRate);
  const GainCase c = GetParam();
  AudioGroupId music = mixer.CreateGroup("music");
  mixer.SetGroupVolumeDb(music, c.groupDb);
  mixer.Play(Constant(0.5f, 4800), {.group = music, .volume = c.volume});
  auto out = Render(mixer, 64);
  // With volume 0.5 and +6.0206 dB, the factor is 0.5 * 2 = 1, so the clip's 0.5 comes out
  // unchanged.
  EXPECT_NEAR(Left(out, 10), 0.5f * c.expectedGain, 1e-4);
  EXPECT_NEAR(Right(out, 10), 0.5f * c.expectedGain, 1e-4);
}

// Decibels turn into a factor by 10^(dB/20): -6.0206 gives 0.5 and -20 gives 0.1. At -80 the
// formula gives 0.0001, which on a 0.5 clip is within the test's tolerance of 0.
INSTANTIATE_TEST_SUITE_P(Table, AudioMixerGainTest,
                         ::testing::Values(GainCase{1, 0, 1}, GainCase{0.5f, 0, 0.5f}, GainCase{1, -6.0206f, 0.5f},
                                           GainCase{1, -20, 0.1f}, GainCase{0.5f, 6.0206f, 1.0f}, GainCase{1, -80, 0},
                                           GainCase{1, -200, 0}, GainCase{0, 0, 0}));

TEST_F(AudioMixerTest, GroupsNestAndClampTheirLevel) {
  AudioGroupId parent = mixer.CreateGroup("sfx");
  AudioGroupId child = mixer.CreateGroup("ui", parent);
  mixer.SetGroupVolumeDb(parent, -6.0206f);
  mixer.SetGroupVolumeDb(child, -6.0206f);
  mixer.Play(Constant(0.8f, 4800), {.group = child});
  // Parent and child levels multiply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(Left(Render(mixer, 16), 5), 0.2f, 1e-4);

  EXPECT_EQ(mixer.FindGroup("ui"), child);
  EXPECT_EQ(mixer.FindGroup("nope"), kNoAudioGroup);
  // Levels have a floor: -500 reads back as kSilentDb.
  mixer.SetGroupVolumeDb(child, -500);
  EXPECT_FLOAT_EQ(mixer.GroupVolumeDb(child), kSilentDb);
}

// The sound still plays, at the full 0.5 of its clip, rather than being refused.
TEST_F(AudioMixerTest, UnknownGroupFallsBackToMasterWithAWarning) {
  LogCapture log;
  AudioVoiceId v = mixer.Play(Constant(0.5f, 4800), {.group = 42});
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_NEAR(Left(Render(mixer, 16), 5), 0.5f, 1e-4);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No mixer group 42"));
}

TEST_F(AudioMixerTest, PanKeepsPowerConstantAndMovesTheSound) {
  // Starts above any sample value, so the first pan position passes the comparison.
  float previousLeft = 10;
  for (float pan : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
    // A fresh mixer for each position, or the earlier voices would add to the sum.
    AudioMixer m(2, kRate);
    m.Play(Constant(0.5f, 4800), {.pan = pan});
    auto out = Render(m, 16);
    float l = Left(out, 5), r = Right(out, 5);
    // The centre gives 0.5 on each side, and 0.25 + 0.25 = 0.5. Hard left must therefore reach
    // about 0.707 on the left alone.
    EXPECT_NEAR(l * l + r * r, 0.5f, 1e-4) << "pan " << pan;  // same power as 0.5 on both sides
    EXPECT_LT(l, previousLeft) << "pan " << pan;
    previousLeft = l;
  }
  AudioMixer hardLeft(2, kRate);
  hardLeft.Play(Constant(0.5f, 4800), {.pan = -1});
  EXPECT_NEAR(Right(Render(hardLeft, 16), 5), 0.0f, 1e-6);
}

TEST_F(AudioMixerTest, StereoClipKeepsItsChannels) {
  mixer.Play(MakeAudioClip("stereo", {0.25f, -0.5f, 0.25f, -0.5f, 0.25f, -0.5f}, 2, kRate));
  auto out = Render(mixer, 2);
  // The very first frame is already at full level, so a new voice does not fade in.
  EXPECT_NEAR(Left(out, 0), 0.25f, 1e-6);
  EXPECT_NEAR(Right(out, 0), -0.5f, 1e-6);
}

// Expected length is 4800 * 48000 / clipRate / pitch. A 24000 Hz clip lasts 9600 output frames,
// and at pitch 2 it is back to 4800.
struct DurationCase {
  int clipRate;
  float pitch;
  int expectedFrames;  // output frames until a 4800-frame clip ends
};

class AudioMixerDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(AudioMixerDurationTest, PitchAndClipRateSetHowLongItPlays) {
  const DurationCase c = GetParam();
  AudioMixer mixer(2, kRate);
  AudioVoiceId v = mixer.Play(Constant(0.5f, 4800, c.clipRate), {.pitch = c.pitch});
  // Stops 8 frames before the expected end; the 16 frames rendered next cross it, so an error of
  // more than 8 frames either way fails.
  auto out = Render(mixer, c.expectedFrames - 8);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_NEAR(Left(out, c.expectedFrames - 10), 0.5f, 1e-4);
  out = Render(mixer, 16);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(Left(out, 15), 0.0f);
  // Time counts seconds of the clip, not of output, so pitch does not enter: 4800 frames at 24000
  // Hz read 0.2. It stays readable after the voice ends.
  EXPECT_NEAR(mixer.Time(v), 0.1f * 48000.0f / float(c.clipRate), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioMixerDurationTest,
                         ::testing::Values(DurationCase{kRate, 1, 4800}, DurationCase{kRate, 2, 2400},
                                           DurationCase{kRate, 0.5f, 9600}, DurationCase{24000, 1, 9600},
                                           DurationCase{96000, 1, 2400}, DurationCase{24000, 2, 4800}));

TEST_F(AudioMixerTest, SlowPitchInterpolatesBetweenSamples) {
  mixer.Play(Ramp(1000), {.pitch = 0.5f});
  auto out = Render(mixer, 20);
  // Output frame i reads clip position i / 2. Frame 3 falls at 1.5, halfway between 0.001 and
  // 0.002, so it must be 0.0015.
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(Left(out, i), float(i) * 0.5f / 1000.0f, 1e-6) << "frame " << i;
}

TEST_F(AudioMixerTest, LoopWrapsAroundAndKeepsPlaying) {
  AudioVoiceId v = mixer.Play(Ramp(1000), {.loop = true});
  // Three and a half passes of the clip: frame 3250 reads position 250, and playback rests at 500.
  auto out = Render(mixer, 3500);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_NEAR(Left(out, 999), 0.999f, 1e-6);
  EXPECT_NEAR(Left(out, 1000), 0.0f, 1e-6);
  EXPECT_NEAR(Left(out, 3250), 0.25f, 1e-6);
  EXPECT_NEAR(mixer.Time(v), 500.0f / kRate, 1e-6);

  mixer.SetLoop(v, false);
  // Without looping, 500 frames of the current pass remain, so 600 run past the end.
  Render(mixer, 600);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(AudioMixerTest, DelayedVoiceCountsAsPlayingAndStartsOnTime) {
  AudioVoiceId v = mixer.Play(Constant(0.5f, 4800), {.delay = 0.03f});  // 1440 frames
  auto out = Render(mixer, 1024);
  EXPECT_TRUE(mixer.IsPlaying(v));
  EXPECT_EQ(Left(out, 1023), 0.0f);
  out = Render(mixer, 1024);
  // The start falls 1440 - 1024 = 416 frames into the second buffer. The frames on either side are
  // checked, which leaves room for rounding at the start itself.
  EXPECT_EQ(Left(out, 1440 - 1024 - 1), 0.0f);
  EXPECT_NEAR(Left(out, 1440 - 1024 + 1), 0.5f, 1e-4);
}

TEST_F(AudioMixerTest, StopSilencesAndStaleHandlesAreIgnored) {
  AudioMixer two(1, kRate);  // one voice, so the next sound must reuse the slot
  AudioVoiceId first = two.Play(Constant(0.5f, 48000));
  two.Stop(first);
  EXPECT_FALSE(two.IsPlaying(first));
  EXPECT_EQ(Left(Render(two, 16), 5), 0.0f);

  AudioVoiceId second = two.Play(Constant(0.25f, 48000));
  ASSERT_FALSE(second.IsNone());
  EXPECT_NE(first, second);
  EXPECT_FALSE(two.IsValid(first));
  // Commands through the old handle must not reach the voice that now occupies the slot.
  two.SetVolume(first, 0.0f);
  two.Stop(first);
  EXPECT_TRUE(two.IsPlaying(second));
  EXPECT_NEAR(Left(Render(two, 16), 5), 0.25f, 1e-4);
}

TEST_F(AudioMixerTest, EndedVoiceStaysReadableUntilItsSlotIsReused) {
  AudioMixer one(1, kRate);
  AudioVoiceId ended = one.Play(Constant(0.5f, 100));
  // Twice the clip's length, so the voice has ended but nothing has claimed its slot yet.
  Render(one, 200);
  EXPECT_TRUE(one.IsValid(ended));
  EXPECT_FALSE(one.IsPlaying(ended));
  AudioVoiceId next = one.Play(Constant(0.5f, 100));
  EXPECT_FALSE(one.IsValid(ended));
  EXPECT_TRUE(one.IsPlaying(next));
}

TEST_F(AudioMixerTest, BusyVoicesAndUnplayableClipsAreRefusedWithALogLine) {
  LogCapture log;
  AudioMixer one(1, kRate);
  EXPECT_FALSE(one.Play(Constant(0.5f, 480)).IsNone());
  // With no voice free, the new sound is refused; the one playing is not cut off.
  EXPECT_TRUE(one.Play(Constant(0.5f, 480)).IsNone());
  EXPECT_TRUE(log.Contains("voices are busy"));

  // Four unplayable clips: null, no samples, three channels and a rate of zero. Each logs its own
  // line, hence the count of 4.
  EXPECT_TRUE(mixer.Play(nullptr).IsNone());
  EXPECT_TRUE(mixer.Play(MakeAudioClip("empty", {}, 1, kRate)).IsNone());
  EXPECT_TRUE(mixer.Play(MakeAudioClip("three", std::vector<float>(9, 0.1f), 3, kRate)).IsNone());
  EXPECT_TRUE(mixer.Play(MakeAudioClip("norate", std::vector<float>(9, 0.1f), 1, 0)).IsNone());
  EXPECT_EQ(log.Count("Cannot play clip"), 4);
}

TEST_F(AudioMixerTest, VolumeChangesGlideInsteadOfClicking) {
  AudioVoiceId v = mixer.Play(Constant(0.5f, 48000));
  // Lets the voice sound at its first level, so the change below has something to glide from.
  Render(mixer, 64);
  mixer.SetVolume(v, 0.0f);
  auto out = Render(mixer, 512);
  EXPECT_GT(Left(out, 0), 0.45f);
  EXPECT_GT(Left(out, 100), 0.1f);
  // The glide is still audible at frame 100 and has reached exact silence by frame 300, about 6
  // ms.
  EXPECT_EQ(Left(out, 300), 0.0f);
}

TEST_F(AudioMixerTest, LoudSumIsClippedNotWrapped) {
  mixer.Play(Constant(0.8f, 4800));
  mixer.Play(Constant(0.8f, 4800));
  auto out = Render(mixer, 8);
  // The sum of 1.6 is held at 1.0.
  EXPECT_EQ(Left(out, 2), 1.0f);
}

TEST_F(AudioMixerTest, AdvanceMovesPlaybackWithoutSound) {
  AudioVoiceId oneShot = mixer.Play(Constant(0.5f, 24000));  // 0.5 s
  AudioVoiceId delayed = mixer.Play(Constant(0.5f, 24000), {.delay = 0.2f});
  AudioVoiceId looping = mixer.Play(Constant(0.5f, 24000), {.loop = true});
  AudioVoiceId fast = mixer.Play(Constant(0.5f, 24000), {.pitch = 2});

  mixer.Advance(0.3);
  // After 0.3 s the delayed voice has used up its 0.2 s wait and played 0.1 s. The fast one needed
  // only 0.25 s for its 0.5 s clip.
  EXPECT_NEAR(mixer.Time(oneShot), 0.3f, 1e-5);
  EXPECT_NEAR(mixer.Time(delayed), 0.1f, 1e-5);
  EXPECT_FALSE(mixer.IsPlaying(fast));

  mixer.Advance(0.25);
  EXPECT_FALSE(mixer.IsPlaying(oneShot));
  EXPECT_TRUE(mixer.IsPlaying(delayed));
  EXPECT_TRUE(mixer.IsPlaying(looping));
  // At 0.55 s in total, the loop has wrapped once and is 0.05 s into its second pass.
  EXPECT_NEAR(mixer.Time(looping), 0.05f, 1e-5);

  mixer.Advance(0.2);
  // At 0.75 s in total, the delayed voice would stand at 0.55 s, past its end, so only the loop is
  // left.
  EXPECT_FALSE(mixer.IsPlaying(delayed));
  EXPECT_EQ(mixer.PlayingCount(), 1);
}

TEST_F(AudioMixerTest, MixOnAnotherThreadWhileCommandsArrive) {
  std::atomic<bool> done{false};
  // Mixes without pause to make overlaps with the commands likely. It uses the mixer and the flag
  // by reference, so it must be joined before either goes away.
  std::thread audio([&] {
    std::vector<float> buffer(512 * 2);
    while (!done) mixer.Mix(buffer.data(), 512);
  });
  auto clip = Constant(0.1f, 2000);
  for (int i = 0; i < 2000; ++i) {
    AudioVoiceId v = mixer.Play(clip, {.pitch = 1.0f + float(i % 7) * 0.3f});
    mixer.SetPan(v, float(i % 3) - 1.0f);
    if (i % 3 == 0) mixer.Stop(v);
    // For example, i = 1 to 8 starts eight voices, but 3 and 6 are stopped at once, so at most six
    // are held when this clears them.
    if (i % 8 == 0) mixer.StopAll();  // stays below the voice count, so no busy warnings
    mixer.SetGroupVolumeDb(kMasterAudioGroup, -float(i % 10));
  }
  // Must come before the join, which would otherwise wait forever.
  done = true;
  audio.join();
  mixer.StopAll();
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

}  // namespace
