#pragma once
// The software mixer every sound of the game goes through: voices playing clips at a volume,
// pitch and pan, grouped under mixer groups whose volume is set in decibels.
//
// The main thread sends commands; the audio thread calls Mix(). Both take one short lock, and
// Mix() never allocates, so the device callback cannot stall on the game.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioClip.h"

namespace Platform {

// A voice handle: slot index plus a generation, so a handle kept after its voice was reused for
// another sound is recognised as stale and every command on it is ignored.
struct AudioVoiceId {
  std::uint32_t value = 0;
  bool IsNone() const { return value == 0; }  // names no voice (Play() failed)
  friend bool operator==(AudioVoiceId, AudioVoiceId) = default;
};

using AudioGroupId = int;
inline constexpr AudioGroupId kMasterAudioGroup = 0;
inline constexpr AudioGroupId kNoAudioGroup = -1;

// At or below this level a group is silent.
inline constexpr float kSilentDb = -80.0f;
inline constexpr float kMaxGroupDb = 20.0f;  // the loudest a group can be set
// Decibels to a linear gain and back, within [kSilentDb, kMaxGroupDb] (silent is gain 0).
float DbToGain(float db);
float GainToDb(float gain);

// How a voice plays; out-of-range values are clamped.
struct VoiceSettings {
  AudioGroupId group = kMasterAudioGroup;  // the mixer group it sounds through
  float volume = 1.0f;                     // linear gain, 0 and up
  float pitch = 1.0f;                      // playback speed: 2 is an octave up and ends in half the time
  float pan = 0.0f;                        // -1 left, 0 centre, 1 right (equal power)
  bool loop = false;                       // starts again at the clip's start when it ends
  bool mute = false;                       // keeps running, silently
  float delay = 0.0f;                      // seconds before it starts; it counts as playing meanwhile
  float startTime = 0.0f;                  // seconds into the clip
};

class AudioMixer {
 public:
  static constexpr int kDefaultVoiceCount = 64;
  static constexpr int kDefaultOutputRate = 48000;

  // At most `voiceCount` sounds at once, mixed at `outputRate` frames per second.
  explicit AudioMixer(int voiceCount = kDefaultVoiceCount, int outputRate = kDefaultOutputRate);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Groups. The master group "Master" always exists; a group's gain multiplies its parent's.
  AudioGroupId CreateGroup(std::string name, AudioGroupId parent = kMasterAudioGroup);
  AudioGroupId FindGroup(std::string_view name) const;  // kNoAudioGroup when there is none
  // A group's own level, clamped to [kSilentDb, kMaxGroupDb]; an unknown group is logged.
  void SetGroupVolumeDb(AudioGroupId group, float db);
  float GroupVolumeDb(AudioGroupId group) const;  // 0 for an unknown group

  // Voices. Play() returns a none id (and logs) when the clip cannot be played or every voice
  // is busy.
  AudioVoiceId Play(AudioClipPtr clip, const VoiceSettings& settings = {});
  void Stop(AudioVoiceId voice);  // ends the voice and frees it for another sound
  void StopAll();
  bool IsValid(AudioVoiceId voice) const;           // not stopped, not reused
  bool IsPlaying(AudioVoiceId voice) const;         // started or waiting out its delay, not yet ended
  float Time(AudioVoiceId voice) const;             // seconds into its clip
  void SetTime(AudioVoiceId voice, float seconds);  // jumps within its clip
  // Change a playing voice's settings (see VoiceSettings); a stale id is ignored.
  void SetVolume(AudioVoiceId voice, float volume);
  void SetPitch(AudioVoiceId voice, float pitch);
  void SetPan(AudioVoiceId voice, float pan);
  void SetLoop(AudioVoiceId voice, bool loop);
  void SetMute(AudioVoiceId voice, bool mute);
  void SetGroup(AudioVoiceId voice, AudioGroupId group);
  int PlayingCount() const;  // voices started or waiting out their delay

  // Output side.
  void SetOutputRate(int framesPerSecond);  // the device's rate; a non-positive one is ignored
  int OutputRate() const;
  // Writes `frames` stereo frames (interleaved left, right), replacing what the buffer held.
  void Mix(float* stereoOut, int frames);
  // Moves every voice on as if `seconds` had been mixed, without producing sound (silent output).
  void Advance(double seconds);

 private:
  struct Group {
    std::string name;
    AudioGroupId parent;
    float db;
  };
  struct Voice {
    AudioClipPtr clip;
    std::uint16_t generation = 1;
    bool active = false;  // playing or delayed; cleared when a one-shot ends
    VoiceSettings settings;
    double position = 0;  // in clip frames
    double delay = 0;     // seconds still to wait
    bool rampFromCurrent = false;
    float gainLeft = 0, gainRight = 0;  // last applied, for click-free changes
  };

  Voice* Find(AudioVoiceId id);
  const Voice* Find(AudioVoiceId id) const;
  AudioGroupId CheckedGroup(AudioGroupId group) const;
  void UpdateGroupGains();
  void MixVoice(Voice& v, float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<Group> groups_;
  std::vector<float> groupGains_;  // effective gain of each group, refreshed by Mix()
  int outputRate_;
};

}  // namespace Platform
