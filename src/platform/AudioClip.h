#pragma once
// A sound held in memory: float PCM, interleaved when stereo, shared read-only between the game
// and the audio thread.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct AudioClip {
  std::string name;
  std::vector<float> samples;  // interleaved frames, values in [-1, 1]
  int channels = 1;            // 1 or 2
  int sampleRate = 48000;

  // Frames (one sample per channel) and seconds of sound.
  int Frames() const { return channels > 0 ? int(samples.size() / std::size_t(channels)) : 0; }
  float Length() const { return sampleRate > 0 ? float(Frames()) / float(sampleRate) : 0.0f; }
  // A clip the mixer can play: one or two channels, a positive rate and at least one frame.
  bool IsPlayable() const { return (channels == 1 || channels == 2) && sampleRate > 0 && Frames() > 0; }
};

// Clips never change once built, so the audio thread can read them without a lock.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Wraps decoded samples as a shared clip (playable or not: see IsPlayable).
AudioClipPtr MakeAudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

}  // namespace Platform
