#pragma once
// A component that animates one property of its UI element (position, scale, rotation, size,
// colour or alpha) over game time, with an easing style and an optional loop. The game and the
// screen framework each have their own UIAnimation type built on this one (UIAnimationFactory
// adds the per-type factories and group operations).
#include <string>

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Weak.h"

namespace Platform {

class FadeGroup;
class Graphic;

class UIAnimationCore : public Component {
 public:
  enum class Type {
    PositionX = 0,
    PositionY = 1,
    ScaleX = 2,
    ScaleY = 3,
    RotationZ = 4,
    Width = 5,
    Height = 6,
    Color = 7,
    Alpha = 8
  };
  enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };
  enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };

  std::string id;  // group name for PlayAllById / StopAllById
  Type type = Type::PositionX;
  LoopType loopType = LoopType::None;
  Style style = Style::Linear;
  float duration = 0;              // seconds of one pass
  float startDelay = 0;            // seconds between Play() and the pass
  bool startOnFirstFrame = false;  // show the start value at once, also during the delay
  bool useCurrentFrom = false;     // read the start value from the element when played
  bool playOnStart = false;
  AnimationCurve animationCurve;  // for Style::Custom
  float fromValue = 0, toValue = 0;
  Platform::Color fromColor{1, 1, 1, 1}, toColor{1, 1, 1, 1};
  bool isPlaying = false;
  float elapsedTime = 0;
  bool destroyOnFinish = false;
  bool isDestroyed = false;

  // Raised with the animated object when a non-looping pass ends.
  Event<GameObject*> OnAnimationFinished;

  void Play();
  void Stop() { isPlaying = false; }
  bool IsPlaying() const { return isPlaying; }
  void DestroyAnimation();

  // Eased progress of the style for t in [0, 1].
  float Evaluate(float t) const;
  // Whether the fade group it animates was added by this animation (and goes with it).
  bool AddedFadeGroup() const { return addedFadeGroup_.Raw() != nullptr; }

  static const char* TypeLabel(Type type);

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;

 private:
  bool ResolveTarget();
  void ReadCurrentFrom();
  void ApplyAt(float time);
  Routine StartAfterDelay(float seconds);

  // Resolved at each Play(); weak so a removed graphic or group is skipped, not followed.
  Weak<Graphic> graphic_;
  Weak<FadeGroup> fadeGroup_;
  Weak<FadeGroup> addedFadeGroup_;
  RoutineHandle delayRoutine_;
};

}  // namespace Platform
