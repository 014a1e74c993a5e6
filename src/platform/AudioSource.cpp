/*
 * Keeps its own copy of the settings and the id of the last voice it started. Setters update the
 * copy for later plays and forward the value to the mixer while an id is held; an id gone stale is
 * ignored there. The mixer must outlive the source, since the destructor stops the voice through
 * it.
 */
#include "platform/AudioSource.h"

#include <utility>

#include "platform/AudioDevice.h"

namespace Platform {

AudioSource::AudioSource(AudioMixer* mixer) : mixer_(mixer) {}

AudioSource::~AudioSource() { Stop(); }

// The other source gives up its voice id, so its destructor cannot stop the sound that now belongs
// here.
AudioSource::AudioSource(AudioSource&& other) noexcept
    : mixer_(other.mixer_),
      clip_(std::move(other.clip_)),
      settings_(other.settings_),
      priority_(other.priority_),
      voice_(std::exchange(other.voice_, {})) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
  if (this != &other) {
    // Uses the old mixer_ and voice_, so it must run before they are overwritten.
    Stop();
    mixer_ = other.mixer_;
    clip_ = std::move(other.clip_);
    settings_ = other.settings_;
    priority_ = other.priority_;
    voice_ = std::exchange(other.voice_, {});
  }
  return *this;
}

AudioMixer& AudioSource::Mixer() const { return mixer_ ? *mixer_ : Audio(); }

void AudioSource::SetOutput(AudioGroupId group) {
  settings_.group = group;
  if (!voice_.IsNone()) Mixer().SetGroup(voice_, group);
}

void AudioSource::SetVolume(float volume) {
  settings_.volume = volume;
  if (!voice_.IsNone()) Mixer().SetVolume(voice_, volume);
}

void AudioSource::SetPitch(float pitch) {
  settings_.pitch = pitch;
  if (!voice_.IsNone()) Mixer().SetPitch(voice_, pitch);
}

void AudioSource::SetStereoPan(float pan) {
  settings_.pan = pan;
  if (!voice_.IsNone()) Mixer().SetPan(voice_, pan);
}

void AudioSource::SetLoop(bool loop) {
  settings_.loop = loop;
  if (!voice_.IsNone()) Mixer().SetLoop(voice_, loop);
}

void AudioSource::SetMute(bool mute) {
  settings_.mute = mute;
  if (!voice_.IsNone()) Mixer().SetMute(voice_, mute);
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float seconds) {
  // Stopping first frees a slot, so a restart can succeed even when all other voices are busy.
  Stop();
  // The delay goes into a copy, so it does not carry over to later plays.
  VoiceSettings settings = settings_;
  settings.delay = seconds > 0 ? seconds : 0.0f;
  voice_ = Mixer().Play(clip_, settings);
}

void AudioSource::Stop() {
  if (voice_.IsNone()) return;
  Mixer().Stop(voice_);
  voice_ = {};
}

bool AudioSource::IsPlaying() const { return !voice_.IsNone() && Mixer().IsPlaying(voice_); }

float AudioSource::Time() const { return voice_.IsNone() ? settings_.startTime : Mixer().Time(voice_); }

void AudioSource::SetTime(float seconds) {
  // With no valid voice the time becomes the next start time; otherwise only the current sound
  // jumps.
  if (!voice_.IsNone() && Mixer().IsValid(voice_))
    Mixer().SetTime(voice_, seconds);
  else
    settings_.startTime = seconds > 0 ? seconds : 0.0f;
}

}  // namespace Platform
