#pragma once
// One playing sound as game code sees it: a clip with its settings, played, stopped and queried
// through the mixer. Setting a value while it plays changes what is heard at once. It stops its
// sound when destroyed, so whoever owns the source owns the sound.
#include "platform/AudioMixer.h"

namespace Platform {

class AudioSource {
 public:
  // Without a mixer it plays through the process-wide one, Audio().
  explicit AudioSource(AudioMixer* mixer = nullptr);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  AudioSource(AudioSource&& other) noexcept;
  AudioSource& operator=(AudioSource&& other) noexcept;

  // The clip the next Play() plays.
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  const AudioClipPtr& Clip() const { return clip_; }
  // The mixer group it plays through (music, effects, ...).
  void SetOutput(AudioGroupId group);
  AudioGroupId Output() const { return settings_.group; }
  // Linear gain, 0 and up.
  void SetVolume(float volume);
  float Volume() const { return settings_.volume; }
  // Playback speed: 2 is an octave up.
  void SetPitch(float pitch);
  float Pitch() const { return settings_.pitch; }
  // -1 left, 0 centre, 1 right.
  void SetStereoPan(float pan);
  float StereoPan() const { return settings_.pan; }
  // Plays the clip again and again until stopped.
  void SetLoop(bool loop);
  bool Loop() const { return settings_.loop; }
  // Silences it while it keeps running.
  void SetMute(bool mute);
  bool Mute() const { return settings_.mute; }
  void SetPriority(int priority) { priority_ = priority; }  // kept for callers; the mixer does not rank voices
  int Priority() const { return priority_; }

  // (Re)starts the clip from its start time; a sound this source was already playing stops.
  void Play();
  // Play() after `seconds`; it counts as playing meanwhile.
  void PlayDelayed(float seconds);
  // Stops its sound (nothing when none plays).
  void Stop();
  // True from Play() until the clip ends (one-shot) or Stop(), including a play delay.
  bool IsPlaying() const;
  // Seconds into the clip; settable before playing to start later in the clip.
  float Time() const;
  void SetTime(float seconds);

  // The mixer's voice of the sound it plays last.
  AudioVoiceId Voice() const { return voice_; }

 private:
  AudioMixer& Mixer() const;

  AudioMixer* mixer_;
  AudioClipPtr clip_;
  VoiceSettings settings_;
  int priority_ = 128;
  AudioVoiceId voice_;
};

}  // namespace Platform
