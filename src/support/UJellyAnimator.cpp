/*
 * Runs a list of scale keyframes as a chain of tweens in which each completion starts the next.
 * Play() and Passive() take a new number from run_ and hand it down their chain; a callback whose
 * number no longer matches does nothing, which is how a newer start or SetPassive() ends an older
 * chain. After the last keyframe a delayed call goes to Passive(), which begins another round only
 * while passive is set.
 */
#include "support/UJellyAnimator.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Motion.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"

namespace {
constexpr std::size_t kKeyframes = 8;
}

UJellyAnimator::UJellyAnimator() : animData(DefaultAnimData()), passiveData(DefaultPassiveData()) {}

std::vector<JellyData> UJellyAnimator::DefaultAnimData() {
  // Each time is the length of one step, not a point on a timeline: the steps add up to 0.6
  // seconds. The last goal is the rest scale, so the wobble ends undistorted.
  return {{0, {1, 1, 1}},
          {0.14f, {1.3f, 0.7f, 1}},
          {0.13f, {0.75f, 1.25f, 1}},
          {0.1f, {1.1f, 0.85f, 1}},
          {0.08f, {0.85f, 1.1f, 1}},
          {0.06f, {1.05f, 0.9f, 1}},
          {0.05f, {0.95f, 1.05f, 1}},
          {0.04f, {1, 1, 1}}};
}

std::vector<JellyData> UJellyAnimator::DefaultPassiveData() {
  // After the first key, each step takes three times as long as in the one-shot and swings half as
  // far: 0.42 against 0.14 seconds, 1.15 against 1.3.
  return {{0.5f, {1, 1, 1}},
          {0.42f, {1.15f, 0.85f, 1}},
          {0.39f, {0.875f, 1.125f, 1}},
          {0.3f, {1.05f, 0.925f, 1}},
          {0.24f, {0.925f, 1.05f, 1}},
          {0.18f, {1.025f, 0.95f, 1}},
          {0.15f, {0.975f, 1.025f, 1}},
          {0.12f, {1, 1, 1}}};
}

void UJellyAnimator::OnCreate() {
  if (passive) Passive();
}

// A wrong count is reported but still plays, since Step() goes by the list's real size; only an
// empty list returns false.
bool UJellyAnimator::CheckKeys(Sequence sequence) {
  const auto& keys = Keys(sequence);
  if (keys.size() == kKeyframes) return true;
  const char* which = sequence == Sequence::OneShot ? "animData" : "passiveData";
  Platform::Log::Error("[UJellyAnimator]: Error! " + std::string(which) + " of " + name() + " has " +
                       std::to_string(keys.size()) + " keyframes instead of 8!");
  return !keys.empty();
}

void UJellyAnimator::Play() {
  // The wobble only draws the eye to something that is shown anyway.
  if (IsDestroyed() || !gameObject() || Platform::Motion::Reduced()) return;
  scene().Service<Platform::TweenService>().Cancel(gameObject());
  std::uint64_t run = ++run_;
  playing_ = true;
  if (!CheckKeys(Sequence::OneShot)) {
    playing_ = false;
    // The cancel above also stopped any idle loop, so it is started again here.
    Passive();
    return;
  }
  Step(Sequence::OneShot, 0, run);
}

void UJellyAnimator::Passive() {
  if (!passive || IsDestroyed() || !gameObject()) return;
  std::uint64_t run = ++run_;
  playing_ = true;
  // Without keyframes the loop would spin with nothing to show.
  if (!CheckKeys(Sequence::Passive)) {
    playing_ = false;
    return;
  }
  Step(Sequence::Passive, 0, run);
}

void UJellyAnimator::Step(Sequence sequence, std::size_t step, std::uint64_t run) {
  auto& tweens = scene().Service<Platform::TweenService>();
  auto self = WeakAs<UJellyAnimator>();
  const auto& keys = Keys(sequence);
  if (step >= keys.size()) {
    float wait = sequence == Sequence::OneShot ? resetDelay : passiveResetDelay;
    tweens.DelayedCall(
        wait,
        [self, run] {
          UJellyAnimator* jelly = self.Get();
          if (!jelly || jelly->IsDestroyed() || jelly->run_ != run) return;
          // Cleared first, because Passive() returns at once when passive is off and would leave
          // it true.
          jelly->playing_ = false;
          jelly->Passive();
        },
        gameObject());
    return;
  }
  const JellyData& key = keys[step];
  tweens.Scale(gameObject(), key.animGoal, key.animTime).SetOnComplete([self, sequence, step, run] {
    UJellyAnimator* jelly = self.Get();
    if (jelly && !jelly->IsDestroyed() && jelly->run_ == run) jelly->Step(sequence, step + 1, run);
  });
}

void UJellyAnimator::SetPassive(bool enable, bool restore) {
  bool was = passive;
  passive = enable;
  if (!was && enable) {
    // A one-shot in progress ends in the passive loop by itself.
    if (!playing_) Passive();
    return;
  }
  if (was && !enable) {
    // Makes the callbacks of a one-shot stale too, so switching passive off also stops a wobble in
    // progress.
    ++run_;
    playing_ = false;
    if (!gameObject()) return;
    auto& tweens = scene().Service<Platform::TweenService>();
    tweens.Cancel(gameObject());
    // The cancel can leave the object in mid-squash; without restore it keeps that scale.
    if (restore) tweens.Scale(gameObject(), {1, 1, 1}, 0.1f);
  }
}
