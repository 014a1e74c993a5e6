#pragma once
// Plays every sound of the game by id. Each play gets its own source on a new scene object
// ("sound_<id>") under the manager, removed when a one-shot ends or the sound is stopped.
// Sound effects and music each have an on/off switch, kept in the save section "sound_manager".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "shell/ISaveable.h"
#include "shell/SingletonComponent.h"
#include "shell/SoundAsset.h"

namespace Platform {
class AudioSourceComponent;
class GameObject;
}  // namespace Platform

namespace Fernwick {

struct PlayingSound {
  std::string id;
  SoundType type = SoundType::SoundEffect;
  Platform::GameObject* object = nullptr;
  Platform::AudioSourceComponent* source = nullptr;
  // Fading out towards its stop: no longer counted as playing, so a screen that wants it asks
  // for it afresh.
  bool stopping = false;
};

class SoundManager : public SingletonComponent<SoundManager>, public ISaveable {
 public:
  static constexpr const char* kBackgroundMusic = "bkg-music";
  static constexpr const char* kJukeboxMusic = "jukebox-music";

  // ---- Configuration ----
  std::vector<SoundAsset> soundAssets;
  // Mixer the sources play through; null is the process-wide one.
  Platform::AudioMixer* mixer = nullptr;
  // Groups whose "volume" (dB) the ducking and the music fade move; when left unset they are
  // found or made as "Music" and "SoundEffects" at creation.
  Platform::AudioGroupId musicMixer = Platform::kNoAudioGroup;
  Platform::AudioGroupId soundMixer = Platform::kNoAudioGroup;

  // ---- State ----
  std::vector<PlayingSound> playingAudioSources;
  std::vector<PlayingSound> loopingAudioSources;
  int lastIndex = -1;         // clip of the last "bkg-music" play
  bool overrideDuck = false;  // the music group is fading out; no ducking on it meanwhile
  // The most recent ids asked for, oldest first (diagnostics and tests; capped).
  std::vector<std::string> requestedSounds;
  static constexpr size_t kRequestedSoundsKept = 4096;

  bool IsMusicOn() const { return isMusicOn_; }
  // For clips registered some frames from now (a sound bank made on a worker): until then a
  // request for a sound without clips is held, without a log line, and played when its clips
  // arrive. The wait ends on the first frame after clips arrived, or after `limitSeconds`;
  // requests still held then are answered as usual (and logged when still unknown).
  void AwaitClips(float limitSeconds = 30.0f);
  bool WaitingForClips() const { return awaitingClips_; }
  bool IsHeld(const std::string& id) const;
  bool IsSoundEffectsOn() const { return isSoundEffectsOn_; }

  // Gives the sound `id` its clips: an asset with that id takes them, otherwise a new asset is
  // added (music looping its clip for "bkg-music"). The app registers its sound bank this way.
  SoundAsset& RegisterClips(const std::string& id, std::vector<Platform::AudioClipPtr> clips,
                            SoundType type = SoundType::SoundEffect);
  SoundAsset* FindAsset(const std::string& id);

  // Plays once, then stops the counterpart of a "_lttr" id.
  void Play(const std::string& id);
  // `loop` files the sound with the looping ones (only a stop ends them there); whether the clip
  // repeats is the asset's own `loop`.
  void Play(const std::string& id, bool loop, float playDelay);
  // A button's click: played at this manager's next update unless another sound effect is
  // asked for in the same frame, before or after it (the sound of what the button did answers
  // the tap alone).
  void PlayIfNoOtherEffect(const std::string& id);
  void Stop(const std::string& id);
  void Stop(SoundType type);
  // Both leave out a sound that is fading out towards its stop.
  bool IsPlaying(const std::string& id) const;
  bool IsLooping(const std::string& id) const;
  void SetSoundTypeOnOff(SoundType type, bool isOn, bool stopMusic);
  void PlayAtStart(SoundType type);

  // The source of the first sound with that id in either list, or null (a sound fading out
  // towards its stop is left out).
  Platform::AudioSourceComponent* FindSource(const std::string& id) const;

  std::string SaveId() const override { return "sound_manager"; }
  Platform::JsonValue Save() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  // A mixer group volume moving from one level to another (ducking, the music fade).
  struct VolumeRamp {
    Platform::AudioGroupId group;
    float from, to;
    float delay, duration, elapsed = 0;
    bool thenRecover = false;  // a duck: after reaching `to`, come back to 0 dB
    float recoverDelay = 0, recoverDuration = 0;
  };

  // A request made before its clips were registered.
  struct HeldPlay {
    std::string id;
    bool loop = false;
    float playDelay = 0;
    double askedAt = 0;  // game time
  };

  Platform::AudioMixer& Mixer() const;
  // Everything Play does after recording the request.
  void Start(const std::string& id, bool loop, float playDelay);
  void Hold(const std::string& id, bool loop, float playDelay);
  void DropHeld(const std::function<bool(const std::string&)>& match);
  void ReplayHeld(const std::string& id);
  void EndClipWait();
  // The held request's delay less the time it has waited already.
  float RemainingDelay(const HeldPlay& held) const;
  // Tells every jukebox track not to start the next one when it goes.
  void EndJukeboxChain();
  void LoadSwitches();
  void Duck(const SoundAsset& asset, float clipLength);
  void StartRamp(VolumeRamp ramp);
  void DropRamp(Platform::AudioGroupId group);
  void StepRamps(float dt);
  void StopWhere(const std::function<bool(const PlayingSound&)>& match);
  void FadeOutBackgroundMusic();
  int ChooseClip(const SoundAsset& asset);

  // Frames as the click rule counts them: a request between two frames belongs to the next.
  int Moment() const;

  struct PendingClick {
    std::string id;
    int moment = 0;
  };
  std::optional<PendingClick> pendingClick_;
  int lastEffectMoment_ = -1;  // when a sound effect (a played click too) was last asked for
  bool isMusicOn_ = true;
  bool isSoundEffectsOn_ = true;
  std::vector<VolumeRamp> ramps_;
  std::vector<HeldPlay> held_;
  bool awaitingClips_ = false;
  bool clipsArrived_ = false;
  double clipWaitEnd_ = 0;  // unscaled time
};

}  // namespace Fernwick
