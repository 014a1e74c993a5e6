#pragma once
// Small additive synthesiser the sound bank composes the game's sounds with: struck and held
// notes built from sine partials, filtered noise, a room reverb and peak normalising.
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace Synth {

// Equal-tempered frequency of a MIDI note number (69 is A at 440 Hz).
double NoteHz(double midiNote);

// A buffer sounds are added into. A looping buffer wraps whatever runs past its end back onto
// its start, so music made in it repeats without a seam.
struct Track {
  Track(int sampleRate, int channels, double seconds, bool looping = false);
  int Frames() const { return int(samples.size()) / channels; }
  double Seconds() const { return double(Frames()) / sampleRate; }

  int sampleRate;
  int channels;
  bool looping;
  std::vector<float> samples;  // interleaved
};

// One sine component of a timbre: frequency ratio to the note, level, and how much faster (< 1)
// or slower (> 1) than the note it fades.
struct Partial {
  double ratio;
  double level;
  double decayScale = 1.0;
};

struct Note {
  double hz = 440;
  double start = 0;       // seconds into the track
  double hold = 0.2;      // seconds before the release begins
  double release = 0.1;   // seconds of fade to silence after the hold
  double attack = 0.004;  // seconds of fade-in
  double decay = 1e6;     // seconds for the level to fall to 1/e while held (struck sounds)
  double gain = 0.5;
  double pan = 0;    // -1 left .. 1 right
  double glide = 1;  // pitch ratio reached at the end of the hold (1 keeps the pitch)
  double vibratoHz = 0;
  double vibratoCents = 0;
  std::vector<Partial> partials = std::vector<Partial>(1, Partial{1.0, 1.0, 1.0});  // a pure sine
};

void AddNote(Track& track, const Note& note);

// Noise through a low-pass filter whose cut-off sweeps from `fromHz` to `toHz`, shaped by a
// smooth rise and fall: swishes and soft clicks.
struct Noise {
  double start = 0;
  double length = 0.2;
  double gain = 0.2;
  double fromHz = 500;
  double toHz = 4000;
  double pan = 0;
  unsigned seed = 1;
};
void AddNoise(Track& track, const Noise& noise);

// A small stereo room. A looping track is reverberated as if it had already been playing, so
// the tail of its end sounds over its start.
void AddReverb(Track& track, double wet, double roomSize = 0.7);

// Fades the last `seconds` of a one-shot to silence so a ringing note does not stop with a click.
void FadeOut(Track& track, double seconds);

// Scales the track so its loudest sample is `peak`.
void Normalize(Track& track, double peak);

Platform::AudioClipPtr ToClip(Track&& track, std::string name);

// Timbres.
std::vector<Partial> Marimba();
std::vector<Partial> Bell();
std::vector<Partial> SoftPad();
std::vector<Partial> Pluck();
std::vector<Partial> Sine();

}  // namespace Synth
