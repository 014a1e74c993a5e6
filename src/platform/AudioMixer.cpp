/*
 * Mixes voices from a fixed pool of slots into one stereo buffer. Play() claims a slot and returns
 * an id, later commands look the slot up through Find(), and Mix() or Advance() moves the active
 * voices on until they end or are stopped. Public methods that touch voices, groups or the rate
 * take mutex_. It is not recursive, so the private helpers expect it to be held already and must
 * not call a public method that locks.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"

namespace Platform {
namespace {

// Gain changes are spread over this many output frames so a sudden volume step does not click.
constexpr int kRampFrames = 256;
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 16.0f;

// Clamping alone lets NaN through, since comparisons with NaN are false, so non-finite input is
// swapped for the fallback first.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
float CleanVolume(float v) { return std::max(0.0f, Finite(v, 0.0f)); }
float CleanPitch(float p) { return std::clamp(Finite(p, 1.0f), kMinPitch, kMaxPitch); }
float CleanPan(float p) { return std::clamp(Finite(p, 0.0f), -1.0f, 1.0f); }

// The low 16 bits hold index + 1 and the high 16 the generation, so a real id is never 0: slot 0
// at generation 2 gives 0x00020001.
std::uint32_t MakeId(std::size_t index, std::uint16_t generation) {
  return (std::uint32_t(generation) << 16) | std::uint32_t(index + 1);
}

// A slot's generation moves on whenever its voice ends or is replaced, so old handles stop
// matching; it skips 0 on wrap-around.
void NextGeneration(std::uint16_t& generation) {
  if (++generation == 0) generation = 1;
}

}  // namespace

float DbToGain(float db) {
  if (!std::isfinite(db) || db <= kSilentDb) return 0.0f;
  // 20 dB gives a gain of 10 and -20 dB gives 0.1; the curve stops at kSilentDb, where the gain
  // drops to exactly 0.
  return std::pow(10.0f, std::min(db, kMaxGroupDb) / 20.0f);
}

float GainToDb(float gain) {
  // Written as a negation so that NaN counts as silent too, and zero never reaches log10.
  if (!(gain > 0.0f)) return kSilentDb;
  return std::clamp(20.0f * std::log10(gain), kSilentDb, kMaxGroupDb);
}

// The cap of 0xFFFE keeps index + 1 within the low 16 bits of an id. The pool is not resized
// afterwards, so a slot's index stays fixed for the mixer's life.
AudioMixer::AudioMixer(int voiceCount, int outputRate)
    : voices_(std::size_t(std::clamp(voiceCount, 1, 0xFFFE))),
      outputRate_(outputRate > 0 ? outputRate : kDefaultOutputRate) {
  // Must be the first group, because kMasterAudioGroup is index 0.
  groups_.push_back({"Master", kNoAudioGroup, 0.0f});
  groupGains_.push_back(1.0f);
}

AudioGroupId AudioMixer::CreateGroup(std::string name, AudioGroupId parent) {
  std::lock_guard lock(mutex_);
  // An invalid parent, kNoAudioGroup included, becomes the master, so only the master lacks a
  // parent and a parent's index is lower than its child's.
  parent = CheckedGroup(parent);
  groups_.push_back({std::move(name), parent, 0.0f});
  // Grows together with groups_, because MixVoice() indexes it by group id without a range check.
  groupGains_.push_back(1.0f);
  return AudioGroupId(groups_.size() - 1);
}

AudioGroupId AudioMixer::FindGroup(std::string_view name) const {
  std::lock_guard lock(mutex_);
  // Names need not be unique; the group created first wins.
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return AudioGroupId(i);
  return kNoAudioGroup;
}

void AudioMixer::SetGroupVolumeDb(AudioGroupId group, float db) {
  std::lock_guard lock(mutex_);
  if (group < 0 || std::size_t(group) >= groups_.size()) {
    Log::Warning("[AudioMixer] No mixer group " + std::to_string(group));
    return;
  }
  // NaN becomes 0 dB, which leaves the parent's level unchanged, while infinities clamp to the
  // nearest limit.
  groups_[std::size_t(group)].db = std::isnan(db) ? 0.0f : std::clamp(db, kSilentDb, kMaxGroupDb);
}

float AudioMixer::GroupVolumeDb(AudioGroupId group) const {
  std::lock_guard lock(mutex_);
  if (group < 0 || std::size_t(group) >= groups_.size()) return 0.0f;
  return groups_[std::size_t(group)].db;
}

AudioGroupId AudioMixer::CheckedGroup(AudioGroupId group) const {
  if (group >= 0 && std::size_t(group) < groups_.size()) return group;
  Log::Warning("[AudioMixer] No mixer group " + std::to_string(group) + "; using the master group");
  return kMasterAudioGroup;
}

AudioVoiceId AudioMixer::Play(AudioClipPtr clip, const VoiceSettings& settings) {
  if (!clip || !clip->IsPlayable()) {
    Log::Warning("[AudioMixer] Cannot play clip \"" + (clip ? clip->name : std::string("(none)")) +
                 "\": it needs 1 or 2 channels, a sample rate and some samples");
    return {};
  }
  // Locals are destroyed in reverse order, so this must stay declared before the lock for the
  // release to happen after unlocking.
  AudioClipPtr released;  // a reused slot's old clip is let go after the lock, on this thread
  std::lock_guard lock(mutex_);
  // Prefer a slot never used or stopped; otherwise one whose sound has ended.
  Voice* slot = nullptr;
  for (auto& v : voices_)
    if (!v.clip) {
      slot = &v;
      break;
    }
  // An ended voice keeps its clip and its id still answers Time() and IsValid(). Reusing its slot
  // makes that id stale, so empty slots are taken first.
  if (!slot)
    for (auto& v : voices_)
      if (!v.active) {
        slot = &v;
        break;
      }
  if (!slot) {
    Log::Warning("[AudioMixer] All " + std::to_string(voices_.size()) + " voices are busy; \"" + clip->name +
                 "\" is not played");
    return {};
  }
  released = std::move(slot->clip);
  NextGeneration(slot->generation);
  slot->settings = settings;
  slot->settings.group = CheckedGroup(settings.group);
  slot->settings.volume = CleanVolume(settings.volume);
  slot->settings.pitch = CleanPitch(settings.pitch);
  slot->settings.pan = CleanPan(settings.pan);
  const double frames = double(clip->Frames());
  // Capped at the last frame so the voice begins on a real sample: a start of 2 s in a 48000-frame
  // clip at 48000 Hz gives 47999.
  slot->position = std::clamp(double(Finite(settings.startTime, 0.0f)) * clip->sampleRate, 0.0, frames - 1);
  slot->delay = std::max(0.0, double(Finite(settings.delay, 0.0f)));
  // Makes the first mixed buffer start at the target gain instead of sliding from the slot's
  // previous sound.
  slot->rampFromCurrent = false;
  slot->clip = std::move(clip);
  slot->active = true;
  return {MakeId(std::size_t(slot - voices_.data()), slot->generation)};
}

AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) {
  return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->Find(id));
}

const AudioMixer::Voice* AudioMixer::Find(AudioVoiceId id) const {
  std::size_t slot = std::size_t(id.value & 0xFFFF);
  if (slot == 0 || slot > voices_.size()) return nullptr;
  const Voice& v = voices_[slot - 1];
  // A stopped slot has no clip and a reused one has a new generation; either way the old id finds
  // nothing. An ended one-shot is still found.
  if (!v.clip || v.generation != std::uint16_t(id.value >> 16)) return nullptr;
  return &v;
}

void AudioMixer::Stop(AudioVoiceId id) {
  // Freed after the lock is gone, so releasing a large clip does not keep Mix() waiting.
  AudioClipPtr released;
  std::lock_guard lock(mutex_);
  Voice* v = Find(id);
  if (!v) return;
  released = std::move(v->clip);
  v->active = false;
  NextGeneration(v->generation);
}

void AudioMixer::StopAll() {
  std::vector<AudioClipPtr> released;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    if (!v.clip) continue;
    released.push_back(std::move(v.clip));
    v.active = false;
    NextGeneration(v.generation);
  }
}

bool AudioMixer::IsValid(AudioVoiceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

bool AudioMixer::IsPlaying(AudioVoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v && v->active;
}

float AudioMixer::Time(AudioVoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  // Position counts clip frames, so pitch is already included; after a one-shot ends this gives
  // the clip's full length.
  return v ? float(v->position / v->clip->sampleRate) : 0.0f;
}

void AudioMixer::SetTime(AudioVoiceId id, float seconds) {
  std::lock_guard lock(mutex_);
  // Only the position moves: a voice that has ended stays ended, and a remaining delay still runs.
  if (Voice* v = Find(id))
    v->position = std::clamp(double(Finite(seconds, 0.0f)) * v->clip->sampleRate, 0.0, double(v->clip->Frames() - 1));
}

void AudioMixer::SetVolume(AudioVoiceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings.volume = CleanVolume(volume);
}

void AudioMixer::SetPitch(AudioVoiceId id, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings.pitch = CleanPitch(pitch);
}

void AudioMixer::SetPan(AudioVoiceId id, float pan) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings.pan = CleanPan(pan);
}

void AudioMixer::SetLoop(AudioVoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings.loop = loop;
}

void AudioMixer::SetMute(AudioVoiceId id, bool mute) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings.mute = mute;
}

void AudioMixer::SetGroup(AudioVoiceId id, AudioGroupId group) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->settings.group = CheckedGroup(group);
}

int AudioMixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && v.active; }));
}

// Can change while voices play, because positions are kept in clip frames and delays in seconds,
// neither tied to the output rate.
void AudioMixer::SetOutputRate(int framesPerSecond) {
  std::lock_guard lock(mutex_);
  if (framesPerSecond > 0) outputRate_ = framesPerSecond;
}

int AudioMixer::OutputRate() const {
  std::lock_guard lock(mutex_);
  return outputRate_;
}

void AudioMixer::UpdateGroupGains() {
  // Parents are always created before their children, so one pass in order is enough.
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    float own = DbToGain(groups_[i].db);
    groupGains_[i] = groups_[i].parent == kNoAudioGroup ? own : own * groupGains_[std::size_t(groups_[i].parent)];
  }
}

void AudioMixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + std::size_t(frames) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  UpdateGroupGains();
  for (auto& v : voices_)
    if (v.clip && v.active) MixVoice(v, out, frames);
  for (std::size_t i = 0; i < std::size_t(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  int first = 0;
  // A delay may end inside a buffer. With 0.01 s at 48000 Hz (480 frames) and 256-frame buffers,
  // the first call only waits, leaving 224 frames, and the second starts the sound at frame 224.
  if (v.delay > 0) {
    const long waitFrames = std::lround(v.delay * outputRate_);
    if (waitFrames >= frames) {
      v.delay -= double(frames) / outputRate_;
      return;
    }
    first = int(waitFrames);
    v.delay = 0;
  }

  const AudioClip& clip = *v.clip;
  const int clipFrames = clip.Frames();
  const float* data = clip.samples.data();
  const bool stereo = clip.channels == 2;
  const VoiceSettings& s = v.settings;

  // Pan -1..1 maps to an angle of 0..pi/2. Centre gives cos = sin = 0.707, and the factor sqrt(2)
  // brings both sides to 1; hard left gives 1.414 and 0.
  const float angle = (s.pan + 1.0f) * float(std::numbers::pi / 4);
  const float level = s.mute ? 0.0f : s.volume * groupGains_[std::size_t(s.group)];
  const float targetLeft = level * std::numbers::sqrt2_v<float> * std::cos(angle);
  const float targetRight = level * std::numbers::sqrt2_v<float> * std::sin(angle);
  if (!v.rampFromCurrent) {
    v.gainLeft = targetLeft;
    v.gainRight = targetRight;
    v.rampFromCurrent = true;
  }
  // In a buffer with fewer frames left than kRampFrames the ramp is shortened, so the target is
  // still reached by its end.
  const int rampLength = std::min(kRampFrames, frames - first);
  const float stepLeft = rampLength > 0 ? (targetLeft - v.gainLeft) / float(rampLength) : 0.0f;
  const float stepRight = rampLength > 0 ? (targetRight - v.gainRight) / float(rampLength) : 0.0f;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output advances
  // 0.91875.
  const double step = double(s.pitch) * clip.sampleRate / outputRate_;

  float gl = v.gainLeft, gr = v.gainRight;
  double pos = v.position;
  for (int i = first; i < frames; ++i) {
    if (i - first < rampLength) {
      gl += stepLeft;
      gr += stepRight;
    } else {
      gl = targetLeft;
      gr = targetRight;
    }
    const int i0 = int(pos);
    // Linear interpolation needs the next frame: position 10.25 blends 75% of frame 10 with 25% of
    // frame 11. Past the end a loop blends into frame 0, and a one-shot blends into silence (-1).
    int i1 = i0 + 1;
    if (i1 >= clipFrames) i1 = s.loop ? 0 : -1;
    const float frac = float(pos - i0);
    float left, right;
    if (stereo) {
      float l0 = data[2 * i0], r0 = data[2 * i0 + 1];
      float l1 = i1 >= 0 ? data[2 * i1] : 0.0f, r1 = i1 >= 0 ? data[2 * i1 + 1] : 0.0f;
      left = l0 + (l1 - l0) * frac;
      right = r0 + (r1 - r0) * frac;
    } else {
      float a = data[i0], b = i1 >= 0 ? data[i1] : 0.0f;
      left = right = a + (b - a) * frac;
    }
    out[2 * i] += left * gl;
    out[2 * i + 1] += right * gr;
    pos += step;
    if (pos >= clipFrames) {
      if (s.loop) {
        // The remainder keeps the loop in time, and fmod also copes with a step longer than the
        // whole clip.
        pos = std::fmod(pos, double(clipFrames));
      } else {
        pos = clipFrames;
        // The clip stays in the slot, so the audio thread never frees sample memory here.
        v.active = false;
        break;
      }
    }
  }
  // Saved for the next buffer, which continues from this position and ramps from these gains.
  v.position = pos;
  v.gainLeft = gl;
  v.gainRight = gr;
}

void AudioMixer::Advance(double seconds) {
  if (!(seconds > 0)) return;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    if (!v.clip || !v.active) continue;
    double left = seconds;
    // Time beyond the delay goes to playback: 0.5 s against a 0.2 s delay moves the clip on by 0.3
    // s times the pitch.
    if (v.delay > 0) {
      double waited = std::min(v.delay, left);
      v.delay -= waited;
      left -= waited;
      if (left <= 0) continue;
    }
    const double clipFrames = double(v.clip->Frames());
    v.position += left * v.settings.pitch * v.clip->sampleRate;
    if (v.position >= clipFrames) {
      if (v.settings.loop) {
        v.position = std::fmod(v.position, clipFrames);
      } else {
        v.position = clipFrames;
        v.active = false;
      }
    }
  }
}

}  // namespace Platform
