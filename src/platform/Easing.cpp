/*
 * Turns progress into eased progress, either by a named formula or by interpolating between
 * keyframes. Easing::Evaluate clamps its input once and then picks a formula, with the power and
 * bounce families sharing small helpers. AnimationCurve keeps its keys sorted by time at every
 * insertion, and its Evaluate depends on that order for its binary search.
 */
#include "platform/Easing.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas with the same steepness, each shifted to its own low point. They meet at 1: at t
// = 2/2.75 the second gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1, and the last one ends on 1 as well.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPower(float t, int p) {
  float r = 1;
  for (int i = 0; i < p; ++i) r *= t;
  return r;
}
// An ease-out is the ease-in mirrored in both time and value.
float OutPower(float t, int p) { return 1 - InPower(1 - t, p); }
// Each half is the power curve at half size, joined at 0.5. With p = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float InOutPower(float t, int p) { return t < 0.5f ? InPower(2 * t, p) / 2 : 1 - InPower(-2 * t + 2, p) / 2; }

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::None:
      return OutPower(t, 2);
    case Ease::Linear:
      return t;
    case Ease::EaseInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::EaseOutSine:
      return std::sin(t * kPi / 2);
    case Ease::EaseInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::EaseInQuad:
      return InPower(t, 2);
    case Ease::EaseOutQuad:
      return OutPower(t, 2);
    case Ease::EaseInOutQuad:
      return InOutPower(t, 2);
    case Ease::EaseInCubic:
      return InPower(t, 3);
    case Ease::EaseOutCubic:
      return OutPower(t, 3);
    case Ease::EaseInOutCubic:
      return InOutPower(t, 3);
    case Ease::EaseInQuart:
      return InPower(t, 4);
    case Ease::EaseOutQuart:
      return OutPower(t, 4);
    case Ease::EaseInOutQuart:
      return InOutPower(t, 4);
    case Ease::EaseInQuint:
      return InPower(t, 5);
    case Ease::EaseOutQuint:
      return OutPower(t, 5);
    case Ease::EaseInOutQuint:
      return InOutPower(t, 5);
    case Ease::EaseInExpo:
      // The power alone would give 2^-10, about 0.001, at t = 0, so the end is returned exactly.
      // The other exponential cases treat their ends the same way.
      return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::EaseOutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::EaseInOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::EaseInCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::EaseOutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::EaseInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::EaseInBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    // Rises past the target and returns: the peak is about 1.1, near t = 0.58.
    case Ease::EaseOutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::EaseInOutBack: {
      // The larger constant deepens the overshoot, since each half is drawn at half height.
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                      : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::EaseInElastic:
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::EaseOutElastic:
      // The sine is not zero at t = 1, so without this the curve would finish slightly off its
      // target.
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::EaseInOutElastic: {
      if (t == 0 || t == 1) return t;
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::EaseInBounce:
      // Bounces at the start by running the ease-out bounce backwards and upside down.
      return 1 - OutBounce(1 - t);
    case Ease::EaseOutBounce:
      return OutBounce(t);
    case Ease::EaseInOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::EasePunch:
      if (t == 0 || t == 1) return 0;
      // One and a half sine waves under a shrinking envelope: about 0.83 at t = 1/6, -0.5 at t =
      // 0.5 and 0.17 at t = 5/6.
      return std::sin(t * kPi * 3) * (1 - t);
  }
  // Reached only by a value that matches no enumerator; it acts as linear.
  return t;
}

Ease Easing::FromIndex(int index) {
  // Indexes 31 and 32 are valid enumerators but not stored numbers, so they give None too.
  return index >= 0 && index < kStoredEaseCount ? static_cast<Ease>(index) : Ease::None;
}

const char* Easing::Name(Ease ease) {
  // Indexed by the enum's value, so the order here must follow the enum, including EasePunch and
  // Linear at the end.
  static const char* const names[] = {"None",           "EaseInSine",     "EaseOutSine",     "EaseInOutSine",
                                      "EaseInQuad",     "EaseOutQuad",    "EaseInOutQuad",   "EaseInCubic",
                                      "EaseOutCubic",   "EaseInOutCubic", "EaseInQuart",     "EaseOutQuart",
                                      "EaseInOutQuart", "EaseInQuint",    "EaseOutQuint",    "EaseInOutQuint",
                                      "EaseInExpo",     "EaseOutExpo",    "EaseInOutExpo",   "EaseInCirc",
                                      "EaseOutCirc",    "EaseInOutCirc",  "EaseInBack",      "EaseOutBack",
                                      "EaseInOutBack",  "EaseInElastic",  "EaseOutElastic",  "EaseInOutElastic",
                                      "EaseInBounce",   "EaseOutBounce",  "EaseInOutBounce", "EasePunch",
                                      "Linear"};
  int i = static_cast<int>(ease);
  return i >= 0 && i < int(std::size(names)) ? names[i] : "?";
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys with equal times in the order given, which makes a jump in value
  // possible at that time.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }
AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

void AnimationCurve::AddKey(Key key) {
  // Inserts after any keys with the same time, matching the constructor's order for ties.
  auto pos = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Key& k) { return t < k.time; });
  keys_.insert(pos, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // Time is strictly between the first and last key here, so the search finds a key that has one
  // before it. At a time shared by several keys, the segment starts from the last of them.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights for the two values and two tangents. For EaseInOut at time 0.25 the tangents
  // are 0 and h01 is 0.15625, which is the result.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so they scale with the segment's length.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Platform
