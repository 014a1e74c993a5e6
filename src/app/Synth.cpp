/*
 * Builds sounds by adding samples into a float buffer, then shapes the finished mix and hands it
 * over as an audio clip. Notes sum sine partials read from a shared table, and noise is filtered
 * random numbers; both add to what is already there, so their order matters little. Reverb, fade
 * and normalising rewrite the whole mix or its end, so they belong after the sounds, with
 * normalising last because reverb changes the peak. Nothing limits the sums on the way, so samples
 * may pass 1 until then.
 */
#include "app/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kTableSize = 4096;

// Sine by table lookup: several times faster than std::sin and far below audible error.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    // The extra entry repeats the start of the cycle, so interpolation from index 4095 has a
    // right-hand neighbour.
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[std::size_t(i)] = float(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// Phase is in cycles and must lie in [0, 1): 0.25 gives index 1024, the crest, while 1.0 would
// read past the table. Callers wrap the phase after each step.
inline float SineAt(const std::array<float, kTableSize + 1>& table, double phase) {
  double x = phase * kTableSize;
  int i = int(x);
  float f = float(x - i);
  return table[std::size_t(i)] + (table[std::size_t(i) + 1] - table[std::size_t(i)]) * f;
}

struct PanGains {
  float left, right;
};

// Equal-power panning: the squares of the two gains add up to 2 at any position. Centre gives an
// angle of pi/4 and gains of 1 and 1; hard left gives about 1.414 and 0.
PanGains Pan(double pan) {
  double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
  return {float(std::numbers::sqrt2 * std::cos(angle)), float(std::numbers::sqrt2 * std::sin(angle))};
}

// Adds one sample at `frame`, wrapping on looping tracks; false once past the end of a one-shot.
inline bool Put(Track& track, long frame, float value, PanGains gains) {
  const long frames = track.Frames();
  if (frame >= frames) {
    if (!track.looping) return false;
    frame %= frames;
  }
  if (track.channels == 1) {
    track.samples[std::size_t(frame)] += value;
  } else {
    track.samples[std::size_t(frame) * 2] += value * gains.left;
    track.samples[std::size_t(frame) * 2 + 1] += value * gains.right;
  }
  return true;
}

}  // namespace

// Twelve notes double the frequency, so 81 gives 880 Hz and 57 gives 220 Hz. Fractions are
// allowed, for detuning.
double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

Track::Track(int rate, int channelCount, double seconds, bool loops)
    : sampleRate(rate),
      channels(channelCount),
      looping(loops),
      samples(std::size_t(std::max(1L, std::lround(seconds * rate))) * std::size_t(channelCount), 0.0f) {}

void AddNote(Track& track, const Note& note) {
  const auto& table = SineTable();
  const double rate = track.sampleRate;
  const long frames = track.Frames();
  // Times become whole frames, and each stage lasts at least one, so the divisions below have no
  // zero divisor.
  const long startFrame = std::lround(std::max(0.0, note.start) * rate);
  const long holdFrames = std::max(1L, std::lround(note.hold * rate));
  const long releaseFrames = std::max(1L, std::lround(note.release * rate));
  const long attackFrames = std::max(1L, std::lround(note.attack * rate));
  // A one-shot track cuts the note at its end; a looping one wraps it round, once at most.
  const long total = track.looping ? std::min(holdFrames + releaseFrames, frames)
                                   : std::min(holdFrames + releaseFrames, frames - startFrame);
  // A one-shot note starting at or past the end has nothing to draw. Passing this check also keeps
  // the direct writes below inside the buffer.
  if (total <= 0) return;
  const PanGains gains = Pan(note.pan);
  const bool stereo = track.channels == 2;
  float* out = track.samples.data();
  // The per-frame factor is the holdFrames-th root of the glide, so multiplying once a frame
  // reaches the full ratio as the hold ends. The floor keeps a zero or negative glide out of the
  // root.
  const double glidePerFrame = std::pow(std::max(note.glide, 1e-3), 1.0 / double(holdFrames));
  const double vibratoStep = note.vibratoHz / rate;
  const double vibratoDepth = note.vibratoCents / 1731.0;  // 2^(c/1200) - 1 for small c
  const double attackStep = 1.0 / double(attackFrames);
  const double releaseStep = 1.0 / double(releaseFrames);

  // All partials advance together so the envelope, glide and vibrato are worked out once a frame.
  constexpr int kMaxPartials = 8;
  double phase[kMaxPartials], increment[kMaxPartials], level[kMaxPartials], fade[kMaxPartials];
  int count = 0;
  for (const Partial& p : note.partials) {
    // The highest frequency the partial reaches, counting an upward glide and the vibrato's peak.
    // At a rate of 44100 the limit is 19845 Hz. It also keeps each phase step below half a cycle,
    // so one subtraction is enough to wrap the phase.
    const double top = note.hz * p.ratio * std::max(1.0, note.glide) * (1 + vibratoDepth);
    if (top >= 0.45 * rate || p.level <= 0 || count == kMaxPartials) continue;  // would alias
    phase[count] = 0;
    increment[count] = note.hz * p.ratio / rate;
    level[count] = p.level * note.gain;
    // Multiplying by this each frame brings the level to 1/e after decay * decayScale seconds.
    // With a decay of 0.5 and a scale of 0.18 that takes 0.09 s.
    fade[count] = std::exp(-1.0 / (std::max(1e-4, note.decay * p.decayScale) * rate));
    ++count;
  }
  if (count == 0) return;
  const double inaudible = note.gain * 1e-4;  // 80 dB down: stop computing

  double pitch = 1, vibratoPhase = 0;
  // On a looping track a start beyond the end wraps: 10.5 s into an 8 s loop lands at 2.5 s.
  long frame = startFrame % std::max(1L, frames);
  for (long n = 0; n < total; ++n) {
    double shape = n < attackFrames ? double(n) * attackStep : 1.0;
    if (n >= holdFrames) {
      // The release multiplies the attack shape, so it begins without a jump even if the attack is
      // still rising. Squaring gives a quarter of the level halfway through.
      double r = 1.0 - double(n - holdFrames) * releaseStep;
      shape *= r * r;
    }
    double step = pitch;
    if (vibratoDepth != 0) {
      step *= 1 + vibratoDepth * SineAt(table, vibratoPhase);
      vibratoPhase += vibratoStep;
      if (vibratoPhase >= 1) vibratoPhase -= 1;
    }
    double sum = 0, loudest = 0;
    for (int k = 0; k < count; ++k) {
      sum += SineAt(table, phase[k]) * level[k];
      phase[k] += increment[k] * step;
      if (phase[k] >= 1) phase[k] -= 1;
      loudest = std::max(loudest, level[k]);
      level[k] *= fade[k];
    }
    const float value = float(sum * shape);
    if (stereo) {
      out[2 * frame] += value * gains.left;
      out[2 * frame + 1] += value * gains.right;
    } else {
      out[frame] += value;
    }
    if (++frame == frames) frame = 0;
    // The pitch stays at its final ratio during the release.
    if (n < holdFrames) pitch *= glidePerFrame;
    // This tests the partials' decayed levels, not the enveloped sample, so the silent first frame
    // of the attack does not end the note.
    if (loudest < inaudible) break;
  }
}

// Runs white noise through a band that sweeps from one cut-off to the other. Unlike a note, noise
// longer than a looping track keeps wrapping and layers over itself.
void AddNoise(Track& track, const Noise& noise) {
  const double rate = track.sampleRate;
  const long startFrame = std::lround(std::max(0.0, noise.start) * rate);
  const long length = std::max(1L, std::lround(noise.length * rate));
  const PanGains gains = Pan(noise.pan);
  // Xorshift stays at zero once it is zero, so a zero seed becomes 1. Equal seeds give identical
  // noise.
  std::uint32_t state = noise.seed ? noise.seed : 1;
  double low = 0, rumble = 0, lowCoefficient = 0, rumbleCoefficient = 0;
  for (long n = 0; n < length; ++n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = double(state) / 2147483648.0 - 1.0;
    const double t = double(n) / double(length);
    if (n % 32 == 0) {  // the sweep is slow next to the sample rate
      // The sweep is geometric, so both frequencies must be above zero: from 500 to 4000 Hz the
      // midpoint is about 1414 Hz. Frame 0 passes the test above, so the coefficients are set
      // before their first use.
      const double cutoff = noise.fromHz * std::pow(noise.toHz / noise.fromHz, t);
      lowCoefficient = 1 - std::exp(-kTwoPi * cutoff / rate);
      rumbleCoefficient = 1 - std::exp(-kTwoPi * cutoff * 0.125 / rate);
    }
    low += lowCoefficient * (white - low);
    // Follows the filtered noise at an eighth of the cut-off; subtracting it below removes the low
    // end.
    rumble += rumbleCoefficient * (low - rumble);
    const double window = std::sin(std::numbers::pi * t);
    if (!Put(track, startFrame + n, float((low - rumble) * noise.gain * window * window), gains)) break;
  }
}

namespace {

// Comb and all-pass filters of a classic small-room reverberator.
struct Comb {
  std::vector<float> line;
  std::size_t at = 0;
  float store = 0;
  // The old sample is read before its slot is overwritten, so input returns after as many calls as
  // the line is long. Each round trip is scaled by the feedback and dulled by the damping, so
  // feedback must stay below 1 for the echo to die away.
  float Process(float in, float feedback, float damp) {
    float out = line[at];
    store = out * (1 - damp) + store * damp;
    line[at] = in + store * feedback;
    if (++at == line.size()) at = 0;
    return out;
  }
};

struct AllPass {
  std::vector<float> line;
  std::size_t at = 0;
  float Process(float in) {
    float delayed = line[at];
    float out = delayed - in;
    line[at] = in + delayed * 0.5f;
    if (++at == line.size()) at = 0;
    return out;
  }
};

struct Room {
  std::vector<Comb> combs;
  std::vector<AllPass> allPasses;
  // Unequal delays keep the echoes from piling up together; 29.7 ms at 44100 is 1309 samples. The
  // spread lengthens each line by that many samples, making one room differ from another.
  Room(int rate, int spread) {
    for (double ms : {29.7, 37.1, 41.1, 43.7})
      combs.push_back({std::vector<float>(std::size_t(ms * rate / 1000 + spread), 0.0f)});
    for (double ms : {5.0, 1.7})
      allPasses.push_back({std::vector<float>(std::size_t(ms * rate / 1000 + spread), 0.0f)});
  }
  // The combs run side by side on the same input, and their sum then passes through the all-passes
  // in turn.
  float Process(float in, float feedback, float damp) {
    float sum = 0;
    for (auto& c : combs) sum += c.Process(in, feedback, damp);
    for (auto& a : allPasses) sum = a.Process(sum);
    return sum;
  }
};

}  // namespace

void AddReverb(Track& track, double wet, double roomSize) {
  // Feedback runs from 0.7 to 0.98; a room size of 0.7 gives 0.896.
  const float feedback = float(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0));
  const float damp = 0.35f;
  Room left(track.sampleRate, 0), right(track.sampleRate, track.sampleRate / 2000);
  const int frames = track.Frames();
  const bool stereo = track.channels == 2;
  const float inputScale = 0.06f;
  const float w = float(wet);
  // A looping track first runs its last seconds through the room unheard, so the heard pass
  // starts with the tail its end leaves (the room has died away well within that time).
  const int primeFrom = std::max(0, frames - 5 * track.sampleRate);
  for (int pass = track.looping ? 0 : 1; pass < 2; ++pass) {
    for (int n = pass == 0 ? primeFrom : 0; n < frames; ++n) {
      float* frame = &track.samples[std::size_t(n) * std::size_t(track.channels)];
      // Mono is doubled so that it drives the room as hard as two equal stereo channels.
      float in = (stereo ? frame[0] + frame[1] : frame[0] * 2) * inputScale;
      float l = left.Process(in, feedback, damp);
      float r = stereo ? right.Process(in, feedback, damp) : l;
      // The priming pass leaves before writing, so the heard pass still reads dry samples.
      if (pass == 0) continue;
      if (stereo) {
        frame[0] += l * w;
        frame[1] += r * w;
      } else {
        frame[0] += l * w;
      }
    }
  }
}

void FadeOut(Track& track, double seconds) {
  const long frames = track.Frames();
  const long length = std::min(frames, std::max(1L, std::lround(seconds * track.sampleRate)));
  for (long n = 0; n < length; ++n) {
    // Counting from n + 1 brings the gain to exactly zero on the last frame. A fade longer than
    // the track covers the whole of it.
    const double gain = 0.5 + 0.5 * std::cos(std::numbers::pi * double(n + 1) / double(length));
    for (int c = 0; c < track.channels; ++c)
      track.samples[std::size_t((frames - length + n) * track.channels + c)] *= float(gain);
  }
}

void Normalize(Track& track, double peak) {
  float loudest = 0;
  for (float s : track.samples) loudest = std::max(loudest, std::abs(s));
  // Silence is left alone, which avoids dividing by zero.
  if (loudest <= 0) return;
  const float scale = float(peak / loudest);
  for (float& s : track.samples) s *= scale;
}

// Gives up the track's samples, so the track should not be used afterwards.
Platform::AudioClipPtr ToClip(Track&& track, std::string name) {
  return Platform::MakeAudioClip(std::move(name), std::move(track.samples), track.channels, track.sampleRate);
}

// Each entry is ratio, level and decay scale. Here the upper partials die much sooner than the
// fundamental, leaving a short knock before a purer tone.
std::vector<Partial> Marimba() { return {{1, 1, 1}, {3.93, 0.22, 0.18}, {9.2, 0.05, 0.07}}; }
std::vector<Partial> Bell() {
  return {{1, 1, 1}, {2.0, 0.35, 0.6}, {2.76, 0.3, 0.45}, {5.4, 0.12, 0.3}, {8.93, 0.06, 0.2}};
}
// Without decay scales the partials fade together, so the timbre holds steady.
std::vector<Partial> SoftPad() { return {{1, 1}, {2, 0.28}, {3, 0.1}}; }
std::vector<Partial> Pluck() { return {{1, 1, 1}, {2, 0.45, 0.5}, {3, 0.22, 0.33}, {4, 0.1, 0.25}, {5, 0.05, 0.2}}; }
std::vector<Partial> Sine() { return {{1, 1, 1}}; }

}  // namespace Synth
