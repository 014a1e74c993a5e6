#pragma once
// A squash-and-stretch "jelly" scale sequence: played once on demand, or looped gently while
// passive. A one-shot play on a passive jelly returns to the passive loop afterwards.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

struct JellyData {
  float animTime = 0;                // seconds to reach the goal
  Platform::Vec3 animGoal{1, 1, 1};  // scale
};

class UJellyAnimator : public Platform::Component {
 public:
  UJellyAnimator();

  std::vector<JellyData> animData;     // the one-shot wobble
  std::vector<JellyData> passiveData;  // the slower idle wobble
  bool passive = false;
  float resetDelay = 0.15f;
  float passiveResetDelay = 0.15f;

  static std::vector<JellyData> DefaultAnimData();
  static std::vector<JellyData> DefaultPassiveData();

  void Play();
  void Passive();
  void SetPassive(bool enable, bool restore);

  bool IsPlaying() const { return playing_; }

 protected:
  void OnCreate() override;

 private:
  enum class Sequence { OneShot, Passive };
  // Tweens to keyframe `step` of the running sequence, then on to the next, and at the end
  // waits and goes (back) to the passive loop. `run` tells a stale chain from the current one.
  void Step(Sequence sequence, std::size_t step, std::uint64_t run);
  const std::vector<JellyData>& Keys(Sequence sequence) const {
    return sequence == Sequence::OneShot ? animData : passiveData;
  }
  bool CheckKeys(Sequence sequence);

  std::uint64_t run_ = 0;
  bool playing_ = false;
};
