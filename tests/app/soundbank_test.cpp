/*
 * Checks the synthesised sounds by measuring their samples instead of listening to them. Most
 * tests read one shared bank made for ten letters, so they can run in any order; the letter count
 * test makes a bank of its own. Peak and Rms judge loudness, while Strength and DominantNote find
 * the pitch of a letter sound. With these the tests cover the set of ids, clip lengths, clean
 * endings, seamless music loops and the rising scale of the letters.
 */
#include "app/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "platform/Log.h"

namespace {

using Quill::SoundBank;

// Built once: synthesis is the slow part and every test only reads the result.
const SoundBank::Clips& Bank() {
  // A local static, so the bank is made on the first call and kept until the program ends. The 10
  // is the number of letter places, which gives lttr1 to lttr10 and their -rev partners.
  static const SoundBank::Clips clips = SoundBank::Build(10);
  return clips;
}

// Looks at the samples of all channels together. A clip without samples gives 0, which fails the
// lower loudness bound.
float Peak(const Platform::AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::abs(s));
  return peak;
}

double Rms(const Platform::AudioClip& clip) {
  double sum = 0;
  for (float s : clip.samples) sum += double(s) * s;
  // The divisor is at least 1, so an empty clip gives 0 instead of dividing zero by zero.
  return std::sqrt(sum / double(std::max<std::size_t>(1, clip.samples.size())));
}

// Strength of one frequency in the first channel over a window (Goertzel).
double Strength(const Platform::AudioClip& clip, double hz, int from, int count) {
  // The angle the wave advances per sample; the recurrence below needs just its cosine and the
  // last two states.
  const double w = 2 * std::numbers::pi * hz / clip.sampleRate;
  const double k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (int n = from; n < from + count && n < clip.Frames(); ++n) {
    // Samples are interleaved, so frame n of the first channel sits at n times the channel count.
    double s0 = clip.samples[std::size_t(n * clip.channels)] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The squared magnitude, not scaled by the window length. Values can be compared with each other
  // when they come from windows of the same size.
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

// The loudest pitch, searched in quarter semitones from C3 to C8, as a MIDI note number.
double DominantNote(const Platform::AudioClip& clip) {
  const int from = clip.sampleRate / 100;  // past the attack
  // A window of 100 ms that starts 10 ms into the clip. In a shorter clip Strength stops at the
  // last frame.
  const int count = clip.sampleRate / 10;
  double best = 0, bestNote = 0;
  for (double note = 48; note <= 108; note += 0.25) {
    // MIDI note 69 is 440 Hz and 12 notes double the frequency, so note 81 is 440 x 2 = 880 Hz.
    double s = Strength(clip, 440.0 * std::pow(2.0, (note - 69) / 12), from, count);
    // The comparison is strict, so a tie keeps the lower note, and a silent window leaves the
    // result at 0, below the searched range.
    if (s > best) best = s, bestNote = note;
  }
  return bestNote;
}

TEST(SoundBankTest, BuildsEveryIdTheGamePlays) {
  const std::set<std::string> required = {"bkg-music",
                                          "jukebox-music",
                                          "menu-open",
                                          "menu-close",
                                          "level-started",
                                          "level-started-short",
                                          "level-completed",
                                          "level-completed-anim1",
                                          "level-completed-anim2",
                                          "level-completed-anim3",
                                          "level-completed-anim4",
                                          "level-completed-anim5",
                                          "level-completed-anim7",
                                          "progress-bar",
                                          "point-tick-up",
                                          "word-correct",
                                          "word-extra",
                                          "word-invalid",
                                          "word-already-found",
                                          "hint-click",
                                          "pick",
                                          "multi-pick",
                                          "hint-wiggle",
                                          "coins-awarded",
                                          "coins-increment",
                                          "daily-reward-opened",
                                          "daily-reward-collected",
                                          "lttr1",
                                          "lttr1-rev",
                                          "lttr10",
                                          "lttr10-rev",
                                          SoundBank::kButtonClick};
  // Uses EXPECT, so one run reports all the missing ids instead of stopping at the first.
  for (const auto& id : required) EXPECT_TRUE(Bank().count(id)) << id;

  const auto ids = SoundBank::Ids(10);
  // A set drops repeats, so equal sizes mean that the ids are distinct. With the equal count and
  // the lookups below, the list and the bank's keys must match exactly. The 10 has to agree with
  // the count Bank() uses.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "ids repeat";
  EXPECT_EQ(ids.size(), Bank().size());
  for (const auto& id : ids) EXPECT_TRUE(Bank().count(id)) << id;
}

TEST(SoundBankTest, EveryClipIsAudibleUnclippedAndSensiblyLong) {
  for (const auto& [id, clips] : Bank()) {
    ASSERT_FALSE(clips.empty()) << id;
    for (const auto& clip : clips) {
      ASSERT_TRUE(clip && clip->IsPlayable()) << id;
      // A peak of exactly 1 already counts as clipped.
      EXPECT_LT(Peak(*clip), 1.0f) << id;
      EXPECT_GT(Peak(*clip), 0.2f) << id;
      EXPECT_GT(Rms(*clip), 0.005) << id;
      // Peak steps over NaN, because std::max keeps its first argument when the comparison is
      // false, so each sample is tested here. ASSERT stops at the first bad one instead of
      // reporting thousands.
      for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s)) << id;
      if (SoundBank::IsMusic(id)) {
        EXPECT_GE(clip->Length(), 20.0f) << id;
        EXPECT_LE(clip->Length(), 40.0f) << id;
      } else {
        EXPECT_GE(clip->Length(), 0.05f) << id;
        EXPECT_LE(clip->Length(), 3.0f) << id;
        // A sound that ends far from zero is cut off audibly. Music is exempt because it loops,
        // and its join has a test of its own.
        EXPECT_LT(std::abs(clip->samples.back()), 1e-3f) << id << " stops with a click";
      }
    }
  }
}

TEST(SoundBankTest, ButtonClickIsAShortSoftTick) {
  const auto& click = *Bank().at(SoundBank::kButtonClick).front();
  EXPECT_LE(click.Length(), 0.08f);
  // Heard under the sounds that answer play, never over them.
  EXPECT_LE(Peak(click), 0.5f * Peak(*Bank().at("word-correct").front()));
  // A tick, not a tone: nearly all of it is over within 25 ms.
  double early = 0, total = 0;
  // Converts time to an index into interleaved samples: at 48000 Hz in stereo, 25 ms is 1200
  // frames, or 2400 samples.
  const size_t earlyEnd = size_t(click.sampleRate * 0.025) * size_t(click.channels);
  for (size_t i = 0; i < click.samples.size(); ++i) {
    double e = double(click.samples[i]) * click.samples[i];
    total += e;
    if (i < earlyEnd) early += e;
  }
  // Compares energy, the sum of squared samples. A silent clip would give zero over zero, which is
  // NaN and fails the check.
  EXPECT_GT(early / total, 0.9);
}

TEST(SoundBankTest, JukeboxHasSeveralDifferentTracks) {
  const auto& tracks = Bank().at("jukebox-music");
  ASSERT_GE(tracks.size(), 3u);
  std::set<int> lengths;
  for (const auto& t : tracks) lengths.insert(t->Frames());
  // Two different lengths among the tracks are enough; tracks of one common length fail even if
  // their notes differ.
  EXPECT_GT(lengths.size(), 1u);
}

TEST(SoundBankTest, MusicLoopsWithoutASeam) {
  for (const char* id : {"bkg-music", "jukebox-music"}) {
    for (const auto& clip : Bank().at(id)) {
      const auto& s = clip->samples;
      const int c = clip->channels;
      double largestStep = 0;
      // Starts at the second frame and compares each sample with the one a frame earlier in the
      // same channel.
      for (std::size_t i = std::size_t(c); i < s.size(); ++i)
        largestStep = std::max(largestStep, double(std::abs(s[i] - s[i - c])));
      for (int ch = 0; ch < c; ++ch) {
        // The jump from the last frame back to the first, channel by channel. It may be as large
        // as the largest step inside the clip: if that is 0.2, a jump of 0.15 passes and 0.3
        // fails.
        double seam = std::abs(s[std::size_t(ch)] - s[s.size() - std::size_t(c) + std::size_t(ch)]);
        EXPECT_LE(seam, largestStep) << clip->name << " jumps where it loops";
      }
      // Music starts sounding at once, not after a fade-in from silence.
      EXPECT_GT(std::abs(s[0]) + std::abs(s[1]) + std::abs(s[2]), 1e-4) << clip->name;
    }
  }
}

TEST(SoundBankTest, LetterSoundsClimbInTune) {
  for (bool takenBack : {false, true}) {
    // Starts again for each direction. The first note must be above 0, so a clip in which no pitch
    // was found fails as well.
    double previous = 0;
    for (int place = 1; place <= 10; ++place) {
      const auto id = SoundBank::LetterId(place, takenBack);
      double note = DominantNote(*Bank().at(id).front());
      EXPECT_GT(note, previous) << id;
      // The search moves in steps of 0.25, so a result one step off, such as 60.25, still counts
      // as in tune, while 60.5 is 0.5 away and fails.
      EXPECT_NEAR(note, std::round(note), 0.26) << id << " is between notes";
      previous = note;
    }
  }
  // A letter taken back sounds at the same pitch as when it was picked, within one search step.
  EXPECT_NEAR(DominantNote(*Bank().at("lttr3").front()), DominantNote(*Bank().at("lttr3-rev").front()), 0.26);
}

TEST(SoundBankTest, LetterCountIsAParameter) {
  const auto ids = SoundBank::Ids(12);
  EXPECT_NE(std::find(ids.begin(), ids.end(), "lttr12-rev"), ids.end());
  // With 12 places the ids stop at lttr12, so the count is the last place and not one past it.
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "lttr13"), ids.end());

  Platform::LogCapture log;
  // A count of 0 is answered with a warning and the usual ten letters: lttr10 exists and lttr11
  // does not. The capture has to be in place before Build is called.
  auto fallback = SoundBank::Build(0);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "[SoundBank]"));
  EXPECT_TRUE(fallback.count("lttr10"));
  EXPECT_FALSE(fallback.count("lttr11"));
}

}  // namespace
