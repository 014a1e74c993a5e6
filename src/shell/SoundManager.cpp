/*
 * Plays sounds by id, with a separate source object for each play, and balances music against
 * effects by moving the volume of two mixer groups. Play records a request and hands it to Start,
 * which holds it while clips are awaited, drops it when its switch is off, or creates the source
 * and files it in the playing or looping list. OnUpdate plays the pending click, ends the clip
 * wait, steps the volume ramps and clears away finished sounds. Stopping works on both lists and
 * on the held requests. The two switches are read from the save store at creation and handed back
 * through Save.
 */
#include "shell/SoundManager.h"

#include <algorithm>

#include "platform/AudioDevice.h"
#include "platform/AudioSourceComponent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "shell/Jukebox.h"
#include "shell/SaveManager.h"
#include "shell/ScreenManager.h"

namespace Fernwick {

namespace {
// Group levels are in decibels with 0 as the resting level. A duck goes to -5 and returns; the
// theme's fade goes to -20 and is reset to 0 when the theme is removed.
constexpr float kDuckDb = -5.0f;
constexpr float kMusicFadeDb = -20.0f;
constexpr float kMusicFadeSeconds = 0.5f;
// Bounds the search for a different theme, so repeated equal draws cannot hang the frame.
constexpr int kMaxRedraws = 20;

bool IsMusicId(const std::string& id) {
  return id == SoundManager::kBackgroundMusic || id == SoundManager::kJukeboxMusic;
}

// The first sound with that id that is not fading out towards its stop.
const PlayingSound* FirstLive(const std::vector<PlayingSound>& list, const std::string& id) {
  // A sound that is fading out counts as absent, so IsLooping is already false during the theme's
  // fade and a screen can ask for the theme again.
  for (const auto& entry : list)
    if (entry.id == id && !entry.stopping) return &entry;
  return nullptr;
}
}  // namespace

Platform::AudioMixer& SoundManager::Mixer() const { return mixer ? *mixer : Platform::Audio(); }

void SoundManager::OnCreate() {
  SingletonComponent<SoundManager>::OnCreate();
  auto& m = Mixer();
  // A group id set beforehand is kept; otherwise the group is found by name, and created when the
  // mixer has none.
  if (musicMixer == Platform::kNoAudioGroup) {
    musicMixer = m.FindGroup("Music");
    if (musicMixer == Platform::kNoAudioGroup) musicMixer = m.CreateGroup("Music");
  }
  if (soundMixer == Platform::kNoAudioGroup) {
    soundMixer = m.FindGroup("SoundEffects");
    if (soundMixer == Platform::kNoAudioGroup) soundMixer = m.CreateGroup("SoundEffects");
  }
  if (auto* saves = SaveManager::Instance()) saves->Register(this);
  LoadSwitches();
}

void SoundManager::LoadSwitches() {
  // Both switches go on first, so the early returns below leave the sound on.
  isMusicOn_ = true;
  isSoundEffectsOn_ = true;
  auto* saves = SaveManager::Exists() ? SaveManager::Instance() : nullptr;
  if (!saves) return;
  auto section = saves->LoadSave(*this);
  if (!section) return;
  // A member that is missing or not a boolean keeps its switch on rather than silencing the game.
  if (section->IsObject()) {
    auto music = section->Get("is_music_on");
    if (music.IsBool()) isMusicOn_ = music.AsBool();
    auto effects = section->Get("is_sound_effects_on");
    if (effects.IsBool()) isSoundEffectsOn_ = effects.AsBool();
  } else {
    Platform::Log::Warning("[SoundManager] The saved sound section is not an object; both switches stay on");
  }
}

Platform::JsonValue SoundManager::Save() {
  auto section = Platform::JsonValue::Object();
  section.Set("is_music_on", isMusicOn_);
  section.Set("is_sound_effects_on", isSoundEffectsOn_);
  return section;
}

void SoundManager::OnStart() {
  PlayAtStart(SoundType::Music);
  PlayAtStart(SoundType::SoundEffect);
}

void SoundManager::PlayAtStart(SoundType type) {
  // The ids are gathered first, so nothing that Play sets off can disturb the walk over
  // soundAssets.
  std::vector<std::string> ids;
  for (const auto& asset : soundAssets)
    if (asset.type == type && asset.loopType == LoopType::PlayAndLoopOnStart) ids.push_back(asset.id);
  for (const auto& id : ids) Play(id, true, 0);
}

SoundAsset* SoundManager::FindAsset(const std::string& id) {
  for (auto& asset : soundAssets)
    if (asset.id == id) return &asset;
  return nullptr;
}

SoundAsset& SoundManager::RegisterClips(const std::string& id, std::vector<Platform::AudioClipPtr> clips,
                                        SoundType type) {
  clipsArrived_ = true;
  if (SoundAsset* existing = FindAsset(id)) {
    // The clips alone are replaced: an asset set up earlier keeps its volume, variance and type,
    // even when the type passed in differs.
    existing->audioClip = std::move(clips);
  } else {
    SoundAsset added;
    added.id = id;
    added.audioClip = std::move(clips);
    added.type = type;
    added.loop = id == kBackgroundMusic;
    soundAssets.push_back(std::move(added));
  }
  // `id` may name a held request that the replay removes: the copy is needed.
  const std::string registered = id;  // NOLINT(performance-unnecessary-copy-initialization)
  ReplayHeld(registered);
  // Looked up again because the asset may have just been added. The reference points into
  // soundAssets, so it holds only until the list next grows.
  return *FindAsset(registered);
}

void SoundManager::AwaitClips(float limitSeconds) {
  awaitingClips_ = true;
  clipsArrived_ = false;
  auto* current = Platform::Scene::Current();
  // The limit is an absolute moment on the unscaled clock: a wait of 10 s begun at 3 s ends at 13
  // s, however the game's own time is scaled.
  clipWaitEnd_ = (current ? current->UnscaledTime() : 0.0) + limitSeconds;
}

bool SoundManager::IsHeld(const std::string& id) const {
  return std::any_of(held_.begin(), held_.end(), [&](const HeldPlay& h) { return h.id == id; });
}

void SoundManager::Hold(const std::string& id, bool loop, float playDelay) {
  // The latest request for a sound is the one that counts (a screen shown twice asks twice).
  DropHeld([&](const std::string& heldId) { return heldId == id; });
  constexpr size_t kMostHeld = 64;
  // At 64 held requests the oldest makes way, which bounds the list while clips are missing.
  if (held_.size() >= kMostHeld) held_.erase(held_.begin());
  held_.push_back({id, loop, playDelay, scene().Time()});
}

void SoundManager::DropHeld(const std::function<bool(const std::string&)>& match) {
  std::erase_if(held_, [&](const HeldPlay& h) { return match(h.id); });
}

float SoundManager::RemainingDelay(const HeldPlay& held) const {
  // The delay counts from the moment of asking: 2 s asked for at 5 s leaves 0.5 s at 6.5 s, and 0
  // rather than a negative delay at 8 s.
  return std::max(0.0f, held.playDelay - float(scene().Time() - held.askedAt));
}

void SoundManager::ReplayHeld(const std::string& id) {
  std::vector<HeldPlay> due;
  // The matches are copied out and removed before any is started, because Start can itself hold or
  // drop requests and would change held_ during the walk.
  for (const auto& h : held_)
    if (h.id == id) due.push_back(h);
  if (due.empty()) return;
  DropHeld([&](const std::string& heldId) { return heldId == id; });
  for (const auto& h : due) {
    float remaining = RemainingDelay(h);
    // A sound effect whose moment has passed is left out: a click heard late is worse than none.
    // Music is what the screen still wants, so it starts, late or not.
    if (!IsMusicId(h.id) && remaining <= 0) continue;
    Start(h.id, h.loop, remaining);
  }
}

void SoundManager::EndClipWait() {
  awaitingClips_ = false;
  // The requests are taken out of held_ before they are started, since Start may edit that list.
  // The clear is needed because a moved-from vector is not guaranteed to be empty.
  auto left = std::move(held_);
  held_.clear();
  for (const auto& h : left) Start(h.id, h.loop, RemainingDelay(h));
}

void SoundManager::Play(const std::string& id) {
  Play(id, false, 0);
  // Taking a letter back silences the sound of adding it, and the other way round.
  if (id.find("_lttr") == std::string::npos) return;
  // The partner's id is built by adding or cutting out the suffix: playing "a_lttr" stops
  // "a_lttr-rev", and playing "a_lttr-rev" stops "a_lttr".
  const std::string rev = "-rev";
  auto at = id.find(rev);
  if (at != std::string::npos)
    Stop(id.substr(0, at) + id.substr(at + rev.size()));
  else
    Stop(id + rev);
}

int SoundManager::ChooseClip(const SoundAsset& asset) {
  int count = int(asset.audioClip.size());
  // An empty list also yields 0, so the caller must have checked that there is a clip.
  int index = count < 2 ? 0 : Platform::Random::Range(0, count);
  if (asset.id == kBackgroundMusic) {
    // Hear a different theme than last time when there is a choice.
    for (int redraw = 0; count >= 2 && index == lastIndex && redraw < kMaxRedraws; ++redraw)
      index = Platform::Random::Range(0, count);
    lastIndex = index;
  }
  return index;
}

void SoundManager::Play(const std::string& id, bool loop, float playDelay) {
  requestedSounds.push_back(id);
  // Trims from the front, so the latest kRequestedSoundsKept requests remain, including those that
  // Start then holds or drops.
  if (requestedSounds.size() > kRequestedSoundsKept)
    requestedSounds.erase(requestedSounds.begin(),
                          requestedSounds.begin() + (requestedSounds.size() - kRequestedSoundsKept));
  if (!IsMusicId(id)) {
    lastEffectMoment_ = Moment();
    // The other half of PlayIfNoOtherEffect: a different effect asked for after the click was
    // queued, but in the same moment, cancels the click.
    if (pendingClick_ && pendingClick_->moment == lastEffectMoment_ && pendingClick_->id != id) pendingClick_.reset();
  }
  Start(id, loop, playDelay);
}

// Between frames a request is counted towards the coming one: a frame count of 10 gives 10 inside
// the frame and 11 after it, the same value as inside frame 11.
int SoundManager::Moment() const { return scene().FrameCount() + (scene().InFrame() ? 0 : 1); }

void SoundManager::PlayIfNoOtherEffect(const std::string& id) {
  // Input comes first in a frame, so an effect already asked for in this frame came from the
  // same tap (an action that ran before the click's handler).
  if (lastEffectMoment_ == Moment()) return;
  // Nothing sounds yet. The next OnUpdate plays the click unless another effect cancels it first,
  // and a later click in the meantime replaces it.
  pendingClick_ = PendingClick{id, Moment()};
}

void SoundManager::Start(const std::string& id, bool loop, float playDelay) {
  // Only one music plays at a time: any music request ends the jukebox track.
  if (IsMusicId(id)) {
    // This applies to a new jukebox request too, so two tracks do not overlap. It comes before the
    // switch and clip checks, and so happens even when the new music then does not start.
    if (IsPlaying(kJukeboxMusic)) Stop(kJukeboxMusic);
    // Stop drops held requests as well, but it is not reached when no track is playing.
    DropHeld([](const std::string& heldId) { return heldId == kJukeboxMusic; });
  }

  SoundAsset* found = FindAsset(id);
  // During the wait an unknown id, an empty clip list or a null first clip means "not yet"; after
  // it the same cases are logged and given up.
  if (WaitingForClips() && (!found || found->audioClip.empty() || !found->audioClip[0])) {
    Hold(id, loop, playDelay);
    return;
  }
  if (!found) {
    Platform::Log::Error("[SoundManager] There is no Sound Info with the given id: " + id);
    return;
  }
  const SoundAsset asset = *found;  // the list may grow while this sound lives
  // The switches are tested after the hold, so a held sound follows the switch as it stands when
  // it is replayed.
  if (asset.type == SoundType::SoundEffect && !isSoundEffectsOn_) return;
  if (asset.type == SoundType::Music && !isMusicOn_) return;
  if (asset.audioClip.empty() || !asset.audioClip[0]) {
    Platform::Log::Warning("[SoundManager] The sound " + id + " has no clip");
    return;
  }

  auto* object = scene().CreateObject("sound_" + id, gameObject());
  if (id == kJukeboxMusic) object->AddComponent<Jukebox>();
  auto* source = object->AddComponent<Platform::AudioSourceComponent>(mixer);

  int index = ChooseClip(asset);
  const auto& clip = asset.audioClip[size_t(index)];
  auto& s = source->Source();
  s.SetClip(clip);
  Platform::AudioGroupId group = asset.output;
  if (group == Platform::kNoAudioGroup) group = asset.type == SoundType::Music ? musicMixer : soundMixer;
  s.SetOutput(group);
  s.SetMute(asset.mute);
  s.SetLoop(asset.loop);
  s.SetTime(0);
  s.SetPriority(asset.priority);
  // Variances are offsets, not replacements: volume 0.8 with a variance of 0.1 lands between 0.7
  // and 0.9, and a picked entry is added in the same way.
  float volume = asset.volume;
  if (asset.DefaultVolumeVariance())
    volume += Platform::Random::Range(-asset.volumeVariance, asset.volumeVariance);
  else if (asset.PickRandomVolumeVariance() && !asset.volumeVariances.empty())
    volume += asset.volumeVariances[size_t(Platform::Random::Range(0, int(asset.volumeVariances.size())))];
  float pitch = asset.pitch;
  if (asset.DefaultPitchVariance())
    pitch += Platform::Random::Range(-asset.pitchVariance, asset.pitchVariance);
  else if (asset.PickRandomPitchVariance() && !asset.pitchVariances.empty())
    pitch += asset.pitchVariances[size_t(Platform::Random::Range(0, int(asset.pitchVariances.size())))];
  // An offset can carry the volume below zero, so it is clamped; the pitch is passed on as
  // computed.
  s.SetVolume(std::max(0.0f, volume));
  s.SetPitch(pitch);
  s.SetStereoPan(asset.stereoPan);

  if (asset.shouldDuckFor && clip) Duck(asset, clip->Length());

  if (playDelay > 0)
    s.PlayDelayed(playDelay);
  else
    s.Play();

  // The loop argument chooses the list and nothing else; whether the clip repeats was set from
  // asset.loop. Entries in the looping list are not cleared by OnUpdate and stay until they are
  // stopped.
  PlayingSound entry{id, asset.type, object, source};
  (loop ? loopingAudioSources : playingAudioSources).push_back(entry);
}

void SoundManager::Duck(const SoundAsset& asset, float clipLength) {
  Platform::AudioGroupId target = asset.type == SoundType::SoundEffect ? musicMixer : soundMixer;
  // During the theme's fade the music group belongs to that fade. A duck would replace its ramp
  // and bring the level back up before the theme is gone.
  if (target == musicMixer && overrideDuck) return;
  // For a 2 s clip with fractions 0.1, 0.5 and 0.5, the group goes down over 0.2 s, waits 1 s and
  // comes back over 1 s.
  VolumeRamp ramp{target, 0, kDuckDb, 0, clipLength * asset.duckDownMod};
  ramp.thenRecover = true;
  ramp.recoverDelay = clipLength * asset.duckUpDelayMod;
  ramp.recoverDuration = clipLength * asset.duckUpMod;
  StartRamp(ramp);
}

void SoundManager::StartRamp(VolumeRamp ramp) {
  // One movement per group: a new one takes over from wherever the group is.
  DropRamp(ramp.group);
  ramps_.push_back(ramp);
  // A ramp without length takes effect now, so a duck with duckDownMod 0 is in place before its
  // sound starts. The zero step adds no time to the other ramps.
  if (ramp.delay <= 0 && ramp.duration <= 0) StepRamps(0);
}

void SoundManager::DropRamp(Platform::AudioGroupId group) {
  std::erase_if(ramps_, [&](const VolumeRamp& r) { return r.group == group; });
}

void SoundManager::StepRamps(float dt) {
  auto& m = Mixer();
  // Stepped in place: this runs every frame while a duck or fade is under way.
  for (size_t i = 0; i < ramps_.size();) {
    VolumeRamp& r = ramps_[i];
    r.elapsed += dt;
    if (r.elapsed < r.delay) {
      ++i;
      continue;
    }
    // Progress from 0 to 1, with a zero duration counted as finished to avoid dividing by it. From
    // 0 to -5 dB over 0.2 s, 0.1 s after the delay gives 0.5 and so -2.5 dB.
    float k = r.duration > 0 ? std::min(1.0f, (r.elapsed - r.delay) / r.duration) : 1.0f;
    m.SetGroupVolumeDb(r.group, r.from + (r.to - r.from) * k);
    if (k < 1) {
      ++i;
    } else if (r.thenRecover) {
      // The way back takes the same slot, with its delay counted from the end of the way down. It
      // is built apart first because its values come from the entry it overwrites.
      VolumeRamp recover{r.group, r.to, 0, r.recoverDelay, r.recoverDuration};
      r = recover;
      ++i;
    } else {
      ramps_.erase(ramps_.begin() + long(i));
    }
  }
}

void SoundManager::OnUpdate(float dt) {
  if (pendingClick_) {
    // Taken out and cleared before the call, because Play itself examines pendingClick_.
    std::string id = std::move(pendingClick_->id);
    pendingClick_.reset();
    Play(id, false, 0);
  }
  // The wait ends here rather than in RegisterClips, so sounds registered together can first
  // replay their own held requests.
  if (awaitingClips_ && (clipsArrived_ || scene().UnscaledTime() >= clipWaitEnd_)) EndClipWait();
  if (!ramps_.empty()) StepRamps(dt);
  for (size_t i = 0; i < playingAudioSources.size();) {
    auto& entry = playingAudioSources[i];
    if (entry.source && entry.source->Source().IsPlaying()) {
      ++i;
      continue;
    }
    if (entry.object) scene().Destroy(entry.object);
    playingAudioSources.erase(playingAudioSources.begin() + long(i));
  }
}

void SoundManager::StopWhere(const std::function<bool(const PlayingSound&)>& match) {
  for (auto* list : {&playingAudioSources, &loopingAudioSources}) {
    // The list is split and put back before anything is stopped or destroyed, so code set off by
    // that already sees it without the stopped sounds.
    std::vector<PlayingSound> keep;
    std::vector<PlayingSound> stopped;
    for (auto& entry : *list) (match(entry) ? stopped : keep).push_back(entry);
    *list = std::move(keep);
    for (auto& entry : stopped) {
      if (entry.source) entry.source->Source().Stop();
      if (entry.object) scene().Destroy(entry.object);
    }
  }
}

void SoundManager::EndJukeboxChain() {
  // Marks the shared instance and also any jukebox on a listed object. This has to run before
  // StopWhere, while those objects are still in the lists.
  if (Jukebox::instance) Jukebox::instance->destroyOnDestroy = true;
  for (auto* list : {&playingAudioSources, &loopingAudioSources})
    for (auto& entry : *list)
      if (entry.object)
        if (auto* box = entry.object->GetComponent<Jukebox>()) box->destroyOnDestroy = true;
}

void SoundManager::Stop(const std::string& id) {
  // Stopping the jukebox ends its chain: no next track.
  if (id == kJukeboxMusic) EndJukeboxChain();
  // Without this, a request still waiting for its clip would start after it had been stopped.
  DropHeld([&](const std::string& heldId) { return heldId == id; });
  if (id == kBackgroundMusic) {
    FadeOutBackgroundMusic();
    return;
  }
  StopWhere([&](const PlayingSound& s) { return s.id == id; });
}

void SoundManager::FadeOutBackgroundMusic() {
  overrideDuck = true;
  StartRamp(VolumeRamp{musicMixer, 0, kMusicFadeDb, 0, kMusicFadeSeconds});
  // Only the theme playing now goes: one asked for during the fade starts after it and stays.
  for (auto* list : {&playingAudioSources, &loopingAudioSources})
    for (auto& entry : *list)
      if (entry.id == kBackgroundMusic) entry.stopping = true;
  Invoke(
      [this] {
        overrideDuck = false;
        // A ramp that has not reached its end would pull the group down again on the next step, so
        // it is dropped before the level is reset for the music that follows.
        DropRamp(musicMixer);
        Mixer().SetGroupVolumeDb(musicMixer, 0);
        StopWhere([](const PlayingSound& s) { return s.id == kBackgroundMusic && s.stopping; });
      },
      kMusicFadeSeconds);
}

void SoundManager::Stop(SoundType type) {
  // A held request has no asset yet to tell its kind; the two music ids are the music.
  DropHeld([&](const std::string& heldId) { return IsMusicId(heldId) == (type == SoundType::Music); });
  if (type == SoundType::Music) EndJukeboxChain();
  // Unlike Stop by id, this removes the theme at once, without a fade, along with any theme
  // already fading.
  StopWhere([&](const PlayingSound& s) { return s.type == type; });
}

// The two queries look at separate lists: a theme started with loop true is looping and never
// reported as playing.
bool SoundManager::IsPlaying(const std::string& id) const { return FirstLive(playingAudioSources, id); }

bool SoundManager::IsLooping(const std::string& id) const { return FirstLive(loopingAudioSources, id); }

Platform::AudioSourceComponent* SoundManager::FindSource(const std::string& id) const {
  for (const auto* list : {&loopingAudioSources, &playingAudioSources})
    if (const PlayingSound* entry = FirstLive(*list, id)) return entry->source;
  return nullptr;
}

void SoundManager::SetSoundTypeOnOff(SoundType type, bool isOn, bool stopMusic) {
  if (type == SoundType::Music) {
    // With stopMusic an unchanged switch still goes on. Music silenced earlier is stopped when the
    // settings close, and music that is on is checked to be running.
    if (isMusicOn_ == isOn && !stopMusic) return;
    isMusicOn_ = isOn;
  } else {
    if (isSoundEffectsOn_ == isOn) return;
    isSoundEffectsOn_ = isOn;
  }
  if (!isOn && (type == SoundType::SoundEffect || stopMusic)) {
    Stop(type);
    return;
  }
  auto firstOf = [](const std::vector<PlayingSound>& list, const char* id) -> Platform::AudioSourceComponent* {
    const PlayingSound* entry = FirstLive(list, id);
    return entry ? entry->source : nullptr;
  };
  // Each is sought in the list it is started into: the theme with loop true, the jukebox with loop
  // false.
  auto* background = firstOf(loopingAudioSources, kBackgroundMusic);
  auto* jukebox = firstOf(playingAudioSources, kJukeboxMusic);
  if (type == SoundType::Music && !isOn) {
    // Silenced, not stopped: switching back on resumes where the music is.
    if (background) background->Source().SetVolume(0);
    if (jukebox) jukebox->Source().SetVolume(0);
    return;
  }
  if (type != SoundType::Music) return;
  if (background) background->Source().SetVolume(1);
  if (jukebox) {
    jukebox->Source().SetVolume(1);
    return;
  }
  // Past this point neither music is there to resume, as after it was stopped while off, so one is
  // started to suit the screen: the jukebox after 2 s on "game", the theme at once elsewhere or
  // with no screen manager.
  if (background) return;
  auto* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
  if (screens && screens->CurrentScreenId() == "game")
    Play(kJukeboxMusic, false, 2);
  else
    Play(kBackgroundMusic, true, 0);
}

}  // namespace Fernwick
