/*
 * Builds all the clips from code: small helpers add notes and noise to a track, recipes combine
 * them into effects, and Compose writes whole songs. Effects pass through Finish, which fades,
 * levels and converts the track, while Compose does its own levelling so that songs can loop.
 * Build runs the songs on separate threads, makes the effects on the calling thread, then collects
 * the songs into the same map. Random choices and noise use fixed seeds, so repeated builds give
 * the same sounds. Ids lists the map's keys without synthesising anything, so a new group of
 * sounds must be added to both functions.
 */
#include "app/SoundBank.h"

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <random>

#include "app/Synth.h"
#include "platform/Log.h"

namespace Quill {

using Synth::Note;
using Synth::Track;

namespace {

constexpr int kEffectRate = 48000;
// Music is soft and dark enough that half the rate loses nothing audible and halves the
// memory and the start-up work.
constexpr int kMusicRate = 24000;
// Every clip is normalised to one of these peaks, so the gains inside a recipe only balance its
// own notes against each other. To change how loud a whole clip is, change its peak.
constexpr double kEffectPeak = 0.8;
constexpr double kLetterPeak = 0.6;  // letters overlap as the finger moves quickly
constexpr double kMusicPeak = 0.5;   // sits under the effects

// The major pentatonic scale: any run of its notes sounds in tune together.
int PentatonicNote(int root, int step) {
  static constexpr std::array<int, 5> kSteps{0, 2, 4, 7, 9};
  // Rounds the octave down for negative steps too, which keeps degree within 0 to 4. Step 7 gives
  // octave 1, degree 2, so root + 16; step -1 gives octave -1, degree 4, so root - 3. Plain
  // division would leave degree at -1 and index outside the table.
  int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  int degree = step - octave * 5;
  return root + 12 * octave + kSteps[std::size_t(degree)];
}

Track Effect(double seconds) { return Track(kEffectRate, 1, seconds); }

// A note with a near-instant attack, shaped mainly by its decay. The default hold is longer than
// most effect tracks, so for those the track length and the fade in Finish set where the sound
// ends.
void Strike(Track& t, double midi, double start, double gain, double decay, std::vector<Synth::Partial> timbre,
            double hold = 1.5) {
  Note n;
  n.hz = Synth::NoteHz(midi);
  n.start = start;
  n.gain = gain;
  n.decay = decay;
  n.hold = hold;
  n.release = 0.05;
  n.attack = 0.002;
  n.partials = std::move(timbre);
  Synth::AddNote(t, n);
}

// A note that grows in over its attack instead of being struck. The slight vibrato, 3 hundredths
// of a semitone, keeps a held tone from sounding static.
void Swell(Track& t, double midi, double start, double gain, double attack, double hold, double release,
           std::vector<Synth::Partial> timbre) {
  Note n;
  n.hz = Synth::NoteHz(midi);
  n.start = start;
  n.gain = gain;
  n.attack = attack;
  n.hold = hold;
  n.release = release;
  n.partials = std::move(timbre);
  n.vibratoHz = 4.5;
  n.vibratoCents = 3;
  Synth::AddNote(t, n);
}

void Glide(Track& t, double fromMidi, double toMidi, double start, double hold, double release, double gain,
           std::vector<Synth::Partial> timbre) {
  Note n;
  n.hz = Synth::NoteHz(fromMidi);
  // The glide is a frequency ratio, not a distance in semitones, so hz must be set first. From 72
  // to 84 it is 2, one octave up; from 79 down to 72 it is about 0.67.
  n.glide = Synth::NoteHz(toMidi) / n.hz;
  n.start = start;
  n.hold = hold;
  n.release = release;
  n.attack = 0.01;
  n.gain = gain;
  n.partials = std::move(timbre);
  Synth::AddNote(t, n);
}

// Filtered noise that sweeps from one frequency to the other. Each caller passes its own constant
// seed, so the noise is the same on every build.
void Swish(Track& t, double start, double length, double gain, double fromHz, double toHz, unsigned seed) {
  Synth::AddNoise(t, {start, length, gain, fromHz, toHz, 0, seed});
}

// The fade takes 0.08 s, but at most 30% of the track, so a very short sound keeps its body: a
// 0.15 s clip fades over 0.045 s. Levelling comes after the fade so that the peak is measured on
// what will be heard. The track is used up by the call.
Platform::AudioClipPtr Finish(Track&& t, const std::string& id, double peak = kEffectPeak) {
  Synth::FadeOut(t, std::min(0.08, t.Seconds() * 0.3));
  Synth::Normalize(t, peak);
  return Synth::ToClip(std::move(t), id);
}

// The letters climb the pentatonic scale from C5 with the length of the selection; taking a
// letter back plays the same pitch as a soft swell, like the tap heard backwards.
Platform::AudioClipPtr Letter(int place, bool takenBack) {
  // Places count from 1 while scale steps count from 0. Place 1 gives 72, place 3 gives 76 and
  // place 6 gives 84, an octave above the first.
  const int midi = PentatonicNote(72, place - 1);
  Track t = Effect(takenBack ? 0.3 : 0.7);
  if (takenBack) {
    Swell(t, midi, 0, 0.5, 0.09, 0.03, 0.12, {{1, 1}, {2, 0.15}});
  } else {
    Strike(t, midi, 0, 0.5, 0.32, Synth::Marimba(), 0.6);
  }
  return Finish(std::move(t), SoundBank::LetterId(place, takenBack), kLetterPeak);
}

using Recipe = std::function<Track()>;

// Built on first use and kept for the life of the process, so the returned reference stays valid.
// Recipes are stored as functions, which lets Ids read the names without running them; the order
// here is also the order Ids reports.
const std::vector<std::pair<std::string, Recipe>>& EffectRecipes() {
  static const std::vector<std::pair<std::string, Recipe>> recipes = {
      {"word-correct",
       [] {
         Track t = Effect(1.0);
         for (int i = 0; i < 3; ++i)
           Strike(t, 84 + std::array{0, 4, 7}[std::size_t(i)], 0.07 * i, 0.4, 0.35, Synth::Marimba());
         // The strikes above start at 0, 0.07 and 0.14, so this bell falls on the next beat of the
         // run, an octave above its first note.
         Strike(t, 96, 0.21, 0.25, 0.5, Synth::Bell());
         return t;
       }},
      {"word-extra",
       [] {
         Track t = Effect(0.9);
         Strike(t, 91, 0, 0.35, 0.4, Synth::Bell());
         Strike(t, 98, 0.09, 0.3, 0.45, Synth::Bell());
         Swish(t, 0.05, 0.4, 0.08, 5000, 9000, 7);
         return t;
       }},
      {"word-invalid",
       [] {
         Track t = Effect(0.5);
         Strike(t, 57, 0, 0.5, 0.12, {{1, 1, 1}, {2, 0.3, 0.5}, {3, 0.15, 0.3}});
         // One semitone below the first knock and slightly softer, so the pair sags.
         Strike(t, 56, 0.12, 0.45, 0.14, {{1, 1, 1}, {2, 0.3, 0.5}, {3, 0.15, 0.3}});
         return t;
       }},
      {"word-already-found",
       [] {
         Track t = Effect(0.5);
         Strike(t, 81, 0, 0.4, 0.12, Synth::Marimba());
         Strike(t, 81, 0.1, 0.25, 0.12, Synth::Marimba());
         return t;
       }},
      {"hint-click",
       [] {
         Track t = Effect(0.15);
         Swish(t, 0, 0.03, 0.5, 2000, 6000, 3);
         Strike(t, 90, 0, 0.3, 0.025, Synth::Sine());
         return t;
       }},
      // A soft wooden tick: a marimba-like knock that dies within a few milliseconds over a
      // breath of dull noise; heard under whatever the tap then does.
      {SoundBank::kButtonClick,
       [] {
         Track t = Effect(0.06);
         Swish(t, 0, 0.012, 0.2, 2500, 1000, 5);
         Strike(t, 84, 0, 0.35, 0.01, Synth::Marimba(), 0.03);
         Strike(t, 72, 0, 0.2, 0.008, Synth::Sine(), 0.03);
         return t;
       }},
      {"pick",
       [] {
         Track t = Effect(0.4);
         Strike(t, 88, 0, 0.45, 0.15, Synth::Pluck());
         return t;
       }},
      {"multi-pick",
       [] {
         Track t = Effect(0.5);
         Strike(t, 88, 0, 0.4, 0.15, Synth::Pluck());
         Strike(t, 95, 0.06, 0.35, 0.15, Synth::Pluck());
         return t;
       }},
      {"hint-wiggle",
       [] {
         Track t = Effect(0.5);
         for (int i = 0; i < 4; ++i) Strike(t, i % 2 ? 81 : 79, 0.06 * i, 0.3, 0.1, Synth::Marimba());
         return t;
       }},
      {"coins-awarded",
       [] {
         Track t = Effect(0.9);
         Strike(t, 95, 0, 0.35, 0.35, Synth::Bell());
         Strike(t, 100, 0.08, 0.35, 0.4, Synth::Bell());
         Swish(t, 0.06, 0.3, 0.06, 6000, 10000, 11);
         return t;
       }},
      {"coins-increment",
       [] {
         Track t = Effect(0.15);
         Strike(t, 100, 0, 0.4, 0.05, Synth::Bell());
         return t;
       }},
      {"menu-open",
       [] {
         Track t = Effect(0.35);
         Swish(t, 0, 0.22, 0.35, 400, 3000, 13);
         Glide(t, 72, 79, 0, 0.18, 0.1, 0.12, Synth::Sine());
         return t;
       }},
      {"menu-close",
       [] {
         Track t = Effect(0.35);
         // The reverse of menu-open: same lengths and gains with both sweeps turned round. Change
         // the two together to keep them a pair.
         Swish(t, 0, 0.22, 0.35, 3000, 400, 17);
         Glide(t, 79, 72, 0, 0.18, 0.1, 0.12, Synth::Sine());
         return t;
       }},
      {"level-started",
       [] {
         Track t = Effect(1.6);
         for (int i = 0; i < 4; ++i)
           Strike(t, 72 + std::array{0, 4, 7, 12}[std::size_t(i)], 0.09 * i, 0.3, 0.3, Synth::Marimba());
         for (int n : {84, 88, 91}) Strike(t, n, 0.4, 0.15, 0.8, Synth::Bell());
         // Reverb works on what the track already holds, so it has to follow the last note.
         Synth::AddReverb(t, 0.25);
         return t;
       }},
      {"level-started-short",
       [] {
         Track t = Effect(0.6);
         Strike(t, 79, 0, 0.35, 0.25, Synth::Marimba());
         Strike(t, 84, 0.08, 0.35, 0.3, Synth::Marimba());
         return t;
       }},
      {"level-completed",
       [] {
         Track t = Effect(2.4);
         for (int i = 0; i < 5; ++i)
           Strike(t, 72 + std::array{0, 4, 7, 12, 16}[std::size_t(i)], 0.08 * i, 0.3, 0.4, Synth::Pluck());
         // With attack, hold and release added up from 0.4 the chord ends by 2.35 s, just inside
         // the 2.4 s track. Lengthening it means lengthening the track as well.
         for (int n : {72, 76, 79, 84}) Swell(t, n, 0.4, 0.12, 0.15, 1.0, 0.8, Synth::SoftPad());
         Strike(t, 96, 0.45, 0.15, 0.8, Synth::Bell());
         Synth::AddReverb(t, 0.3);
         return t;
       }},
      {"progress-bar",
       [] {
         Track t = Effect(0.65);
         Glide(t, 72, 84, 0, 0.5, 0.12, 0.25, {{1, 1}, {2, 0.2}, {3, 0.08}});
         Swish(t, 0, 0.55, 0.12, 800, 6000, 19);
         return t;
       }},
      {"point-tick-up",
       [] {
         Track t = Effect(0.1);
         Strike(t, 96, 0, 0.3, 0.03, Synth::Marimba());
         return t;
       }},
      {"daily-reward-opened",
       [] {
         Track t = Effect(1.8);
         // Steps 0 to 5 give 84, 86, 88, 91, 93 and 96, so the run covers exactly one octave.
         for (int i = 0; i < 6; ++i) Strike(t, PentatonicNote(84, i), 0.06 * i, 0.22, 0.5, Synth::Bell());
         Swell(t, 72, 0, 0.12, 0.4, 0.8, 0.6, Synth::SoftPad());
         Swell(t, 79, 0, 0.1, 0.4, 0.8, 0.6, Synth::SoftPad());
         Synth::AddReverb(t, 0.35);
         return t;
       }},
      {"daily-reward-collected",
       [] {
         Track t = Effect(1.2);
         for (int i = 0; i < 5; ++i) Strike(t, i % 2 ? 95 : 100, 0.07 * i, 0.28, 0.25, Synth::Bell());
         for (int n : {84, 88, 91}) Strike(t, n, 0.38, 0.18, 0.6, Synth::Bell());
         Synth::AddReverb(t, 0.2);
         return t;
       }},
  };
  return recipes;
}

// Most effects are short strikes; the held ones would sound louder at the same peak, and the
// button click plays on nearly every tap, so it stays well below the rest.
double EffectPeak(const std::string& id) {
  // This works out at a peak of 0.32, against 0.4 for the progress bar and 0.8 for the other
  // recipes.
  if (id == SoundBank::kButtonClick) return kEffectPeak * 0.4;
  return id == "progress-bar" ? kEffectPeak * 0.5 : kEffectPeak;
}

// The level-complete panels pop in one after another, each a step higher; the last is a sparkle.
Platform::AudioClipPtr PanelPop(int number) {
  Track t = Effect(0.5);
  if (number == 7) {
    for (int i = 0; i < 3; ++i) Strike(t, std::array{91, 96, 100}[std::size_t(i)], 0.03 * i, 0.3, 0.4, Synth::Bell());
    Swish(t, 0, 0.3, 0.08, 5000, 9000, 23);
  } else {
    // Panels 1 to 5 play 72, 74, 76, 79 and 81. The short glide drops onto that note from an
    // octave above, which makes the pop.
    const int midi = PentatonicNote(72, number - 1);
    Glide(t, midi + 12, midi, 0, 0.04, 0.08, 0.25, Synth::Sine());
    Strike(t, midi, 0.01, 0.35, 0.25, Synth::Marimba());
  }
  return Finish(std::move(t), "level-completed-anim" + std::to_string(number));
}

// The numbers skip 6, so the panel ids are not a continuous run. Build and Ids both loop over this
// list, which keeps their names in step.
std::vector<int> PanelNumbers() { return {1, 2, 3, 4, 5, 7}; }

// ---- Music ----

struct Song {
  // Becomes the clip's own id. The jukebox tracks are still stored together under the single
  // jukebox key, not under these names.
  std::string name;
  int key;  // MIDI note of the tonic, around middle C
  double bpm;
  std::vector<int> progression;  // scale degrees 0..6 of the major key, one chord each
  int barsPerChord;
  unsigned seed;
};

// Degrees past 6 carry into the next octave, which chord building relies on: degree 9 in key 60
// gives 60 + 12 + 4 = 76. The degree must not be negative, or the table index would be too.
int MajorScaleNote(int key, int degree) {
  static constexpr std::array<int, 7> kSteps{0, 2, 4, 5, 7, 9, 11};
  return key + 12 * (degree / 7) + kSteps[std::size_t(degree % 7)];
}

// Soft pads under a plucked arpeggio, a round bass and an occasional bell: calm enough to think
// over, and a whole number of bars so it loops cleanly.
Platform::AudioClipPtr Compose(const Song& song) {
  const double beat = 60.0 / song.bpm;
  // Four beats to a bar. The background song at 80 beats a minute has 0.75 s beats, so two bars
  // last 6 s and its four chords make a 24 s loop.
  const double chordLength = beat * 4 * song.barsPerChord;
  Track t(kMusicRate, 2, chordLength * double(song.progression.size()), true);
  // Each song owns its generator, so composing on several threads shares no random state. The
  // draws below are taken in sequence: adding, removing or moving one changes everything the song
  // picks after it.
  std::mt19937 random(song.seed);
  std::uniform_real_distribution<double> chance(0, 1);

  for (std::size_t c = 0; c < song.progression.size(); ++c) {
    const int degree = song.progression[c];
    // Stacks every other scale note from the chord's degree. Degree 4 in key 60 gives 67, 71 and
    // 74, a G major chord, so the scale itself decides which chords are major or minor.
    const std::array<int, 3> chord{MajorScaleNote(song.key, degree), MajorScaleNote(song.key, degree + 2),
                                   MajorScaleNote(song.key, degree + 4)};
    const double at = chordLength * double(c);

    for (std::size_t i = 0; i < chord.size(); ++i) {
      Note pad;
      pad.hz = Synth::NoteHz(chord[i]);
      pad.start = at;
      pad.attack = 0.8;
      // The pad holds for the whole chord and then releases over 1 s while the next one fades in
      // over 0.8 s, so the chords blend without a gap.
      pad.hold = chordLength;
      pad.release = 1.0;
      pad.gain = 0.11;
      // Spreads the three notes to -0.35, 0 and 0.35. Their vibrato rates differ as well, so they
      // do not waver in step.
      pad.pan = -0.35 + 0.35 * double(i);
      pad.vibratoHz = 0.3 + 0.1 * double(i);
      pad.vibratoCents = 5;
      pad.partials = Synth::SoftPad();
      Synth::AddNote(t, pad);
    }

    // Two octaves below the chord's root, raised by one if that falls under note 36. A root of 60
    // gives 36 and stays; a root of 57 would give 33 and becomes 45.
    const int bass = chord[0] - 24 + (chord[0] - 24 < 36 ? 12 : 0);
    for (int bar = 0; bar < song.barsPerChord; ++bar) {
      for (int hit = 0; hit < 2; ++hit) {
        Note b;
        // The root falls on the first beat of the bar and the fifth above it, played softer, on
        // the third.
        b.hz = Synth::NoteHz(hit == 0 ? bass : bass + 7);
        b.start = at + beat * (4 * bar + 2 * hit);
        b.attack = 0.01;
        b.hold = beat * 1.8;
        b.release = 0.2;
        b.decay = 1.0;
        b.gain = hit == 0 ? 0.28 : 0.18;
        b.partials = {{1, 1, 1}, {2, 0.25, 0.6}};
        Synth::AddNote(t, b);
      }
    }

    const int steps = song.barsPerChord * 8;  // eighth notes
    std::array<int, 4> pattern{0, 1, 2, 1};
    if (chance(random) < 0.5) pattern = {0, 2, 1, 2};
    for (int s = 0; s < steps; ++s) {
      if (chance(random) < 0.18) continue;  // a rest now and then keeps it from ticking like a clock
      Note p;
      // The arpeggio sits an octave above the chord in the first half of each bar and two octaves
      // above in the second. A chord note of 60 is heard as 72, then as 84.
      p.hz = Synth::NoteHz(chord[std::size_t(pattern[std::size_t(s % 4)])] + 12 + (s % 8 >= 4 ? 12 : 0));
      p.start = at + beat * 0.5 * s;
      p.attack = 0.003;
      p.hold = beat * 0.5;
      p.release = 0.15;
      p.decay = 0.3;
      p.gain = 0.07;
      p.pan = s % 2 ? 0.4 : -0.4;
      p.partials = Synth::Pluck();
      Synth::AddNote(t, p);
    }

    for (int s = 0; s < song.barsPerChord * 2; ++s) {
      // One chance for a bell every two beats, taken a little under half the time.
      if (chance(random) < 0.55) continue;
      const int step = int(chance(random) * 5);
      Note bell;
      // Picked from the key's pentatonic scale rather than from the current chord, so the same few
      // notes serve over every chord.
      bell.hz = Synth::NoteHz(PentatonicNote(song.key + 24, step));
      // About three bells in ten come a beat late, which keeps them off a regular grid.
      bell.start = at + beat * 2 * s + (chance(random) < 0.3 ? beat : 0);
      bell.hold = 1.2;
      bell.release = 0.3;
      bell.decay = 0.6;
      bell.gain = 0.06;
      bell.pan = chance(random) - 0.5;
      bell.partials = Synth::Bell();
      Synth::AddNote(t, bell);
    }
  }
  // There is no fade-out here, unlike in Finish, because it would be heard as a dip each time the
  // song loops. Levelling follows the reverb, which changes the peak.
  Synth::AddReverb(t, 0.45, 0.8);
  Synth::Normalize(t, kMusicPeak);
  return Synth::ToClip(std::move(t), song.name);
}

const Song kBackgroundSong{"bkg-music", 60, 80, {0, 4, 5, 3}, 2, 1};  // I V vi IV in C
const std::vector<Song> kJukeboxSongs{
    {"jukebox-music-1", 67, 90, {5, 3, 0, 4}, 2, 2},       // vi IV I V in G
    {"jukebox-music-2", 65, 72, {0, 2, 3, 3}, 2, 3},       // I iii IV IV in F
    {"jukebox-music-3", 62, 96, {1, 4, 0, 5}, 2, 4},       // ii V I vi in D
    {"jukebox-music-4", 69 - 12, 84, {0, 5, 1, 4}, 2, 5},  // I vi ii V in A
};

}  // namespace

std::string SoundBank::LetterId(int place, bool takenBack) {
  return "lttr" + std::to_string(place) + (takenBack ? "-rev" : "");
}

// Takes the bank's key, not a track's own name: "jukebox-music" is music, "jukebox-music-1" is
// not.
bool SoundBank::IsMusic(const std::string& id) { return id == kBackgroundMusic || id == kJukeboxMusic; }

std::vector<std::string> SoundBank::Ids(int maxLetters) {
  std::vector<std::string> ids;
  for (int place = 1; place <= maxLetters; ++place) {
    ids.push_back(LetterId(place, false));
    ids.push_back(LetterId(place, true));
  }
  for (const auto& [id, recipe] : EffectRecipes()) ids.push_back(id);
  for (int n : PanelNumbers()) ids.push_back("level-completed-anim" + std::to_string(n));
  ids.push_back(kBackgroundMusic);
  ids.push_back(kJukeboxMusic);
  return ids;
}

SoundBank::Clips SoundBank::Build(int maxLetters) {
  // A count below 1 would leave the bank with no letter sounds, so the default is used instead.
  if (maxLetters < 1) {
    Platform::Log::Warning("[SoundBank] Letter count " + std::to_string(maxLetters) + " is below 1; building " +
                           std::to_string(kDefaultMaxLetters));
    maxLetters = kDefaultMaxLetters;
  }
  // The music takes most of the work, so each track is composed on its own thread while the
  // effects are made here.
  std::vector<std::future<Platform::AudioClipPtr>> music;
  // The async policy makes each song start at once; the default policy may put the work off until
  // get is called. The background song goes in first, and the collection below depends on it being
  // at index 0.
  music.push_back(std::async(std::launch::async, Compose, kBackgroundSong));
  for (const Song& song : kJukeboxSongs) music.push_back(std::async(std::launch::async, Compose, song));

  Clips clips;
  for (int place = 1; place <= maxLetters; ++place) {
    clips[LetterId(place, false)] = {Letter(place, false)};
    clips[LetterId(place, true)] = {Letter(place, true)};
  }
  for (const auto& [id, recipe] : EffectRecipes()) clips[id] = {Finish(recipe(), id, EffectPeak(id))};
  for (int n : PanelNumbers()) clips["level-completed-anim" + std::to_string(n)] = {PanelPop(n)};

  clips[kBackgroundMusic] = {music[0].get()};
  auto& jukebox = clips[kJukeboxMusic];
  // get waits for its song and can be called only once per future. Reading them in order keeps the
  // tracks in the order of kJukeboxSongs, whichever thread finishes first.
  for (std::size_t i = 1; i < music.size(); ++i) jukebox.push_back(music[i].get());
  return clips;
}

}  // namespace Quill
