#pragma once
// One sound the game can play by id: its clips (one is chosen per play) and how it plays.
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"

namespace Fernwick {

// Decides which switch silences a sound and which group its ducking lowers.
enum class SoundType { SoundEffect = 0, Music = 1 };
// Only PlayAndLoopOnStart does anything: such sounds start looping when the manager starts.
enum class LoopType { NoLoop = 0, PlayAndLoopOnStart = 1, PlayAndLoop = 2, PlayAndLoopJukebox = 3 };
enum class VarianceType { Default = 0, PickRandom = 1 };
// How a positioned source fades with distance; the game's sounds are not positioned, so these
// are carried along for completeness only.
enum class RollOffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

struct SoundAsset {
  std::string id;
  std::vector<Platform::AudioClipPtr> audioClip;
  SoundType type = SoundType::SoundEffect;
  LoopType loopType = LoopType::NoLoop;
  // Mixer group the source plays in; none means the manager's group for `type`.
  Platform::AudioGroupId output = Platform::kNoAudioGroup;
  bool mute = false;
  bool bypassEffects = false;
  bool bypassListenerEffect = false;
  bool bypassReverbZones = false;
  bool playOnAwake = true;
  bool loop = false;  // the clip repeats until stopped
  int priority = 128;
  float volume = 1;
  float pitch = 1;
  float stereoPan = 0;
  float spatialBlend = 0;
  float reverbZoneMix = 1;
  float dopplerLevel = 1;
  float spread = 0;
  RollOffMode volumeRollOff = RollOffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;

  // Ducking lowers the other group by 5 dB while this plays; the three figures are fractions
  // of the chosen clip's length.
  bool shouldDuckFor = false;
  float duckDownMod = 0;
  float duckUpDelayMod = 0;
  float duckUpMod = 0.5f;

  bool hasVolumeVariance = false;
  VarianceType volumeVarianceType = VarianceType::Default;
  float volumeVariance = 0;
  std::vector<float> volumeVariances;
  bool hasPitchVariance = false;
  VarianceType pitchVarianceType = VarianceType::Default;
  float pitchVariance = 0;
  std::vector<float> pitchVariances;

  bool DefaultVolumeVariance() const { return hasVolumeVariance && volumeVarianceType == VarianceType::Default; }
  bool PickRandomVolumeVariance() const { return hasVolumeVariance && volumeVarianceType == VarianceType::PickRandom; }
  bool DefaultPitchVariance() const { return hasPitchVariance && pitchVarianceType == VarianceType::Default; }
  bool PickRandomPitchVariance() const { return hasPitchVariance && pitchVarianceType == VarianceType::PickRandom; }
};

}  // namespace Fernwick
