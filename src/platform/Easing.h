#pragma once
// Easing curves: the standard set used by the tween service and the animators, and a keyframed
// curve for hand-made shapes.
#include <vector>

namespace Platform {

// Order and values match the animators' stored easing numbers (0..30), so a stored number
// casts straight to an Ease. `None` is the tween service's default: ease-out quad, which
// settles softly without overshooting.
enum class Ease : int {
  None = 0,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  // Not in the stored list: a decaying shake that starts and ends at 0 (the value swings
  // around its start and settles back on it). For popups that jolt instead of travel.
  EasePunch,
  Linear,
};

constexpr int kStoredEaseCount = 31;  // None..EaseInOutBounce

namespace Easing {
// Eased progress for t in [0, 1]; t outside is clamped. Back and elastic overshoot [0, 1].
float Evaluate(Ease ease, float t);
// The ease for a stored number; numbers outside 0..30 fall back to the default curve.
Ease FromIndex(int index);
const char* Name(Ease ease);  // the ease's name as written in the enum, for logs
}  // namespace Easing

// A keyframed curve with in/out tangents, evaluated as cubic Hermite segments.
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;  // slopes arriving at and leaving the key
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);  // sorts the keys by time

  // Straight line from (0, 0) to (1, 1) and the smooth S between the same points.
  static AnimationCurve Linear();
  static AnimationCurve EaseInOut();

  void AddKey(Key key);  // kept sorted by time
  const std::vector<Key>& keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }  // no keys: Evaluate is the identity

  // Value at `time`: before the first and after the last key the curve holds the end values.
  // An empty curve is the identity, so an unset curve still moves things.
  float Evaluate(float time) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace Platform
