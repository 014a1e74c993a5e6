#pragma once
// The scene's tween service: eases a property of a scene object (or a plain value) towards a
// target over game time, once per frame in the late phase.
//
//   auto& tweens = scene.Service<Platform::TweenService>();
//   tweens.MoveLocal(obj, {0, 200}, 0.3f).SetEase(Ease::EaseOutBack).SetOnComplete([] { ... });
//   auto id = tweens.Value(obj, 0.f, 1.f, 2.f, [](float v) { ... }).SetLoopPingPong(2).Id();
//   tweens.Cancel(id);
//
// Tweens keep running while their object is inactive; when the object (or the tweened graphic
// or fade group) is destroyed they end quietly, without their completion callback. A tween
// started during a frame first advances on the next frame. Property tweens take their start
// value from the object when they start moving (after any delay).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/Easing.h"
#include "platform/Math.h"
#include "platform/Weak.h"

namespace Platform {

class Component;
class FadeGroup;
class GameObject;
class Graphic;
class Scene;
class TweenService;

// Identifies a tween or delayed call; 0 is none. A stale id (its tween ended) matches nothing.
using TweenId = uint64_t;

// Fluent settings of a started tween; T is the type of the value handed to SetOnUpdate.
template <class T>
class Tween {
 public:
  Tween() = default;
  Tween(TweenService* service, TweenId id) : service_(service), id_(id) {}

  // The easing style (ease-out quad when none is set).
  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);  // a keyframed curve over [0, 1]
  // Waits that long before moving (and before taking its start value).
  Tween& SetDelay(float seconds);
  // Goes to the target and back `roundTrips` times (-1 = for ever; 0 counts as 1); the
  // completion callback runs after the last return.
  Tween& SetLoopPingPong(int roundTrips = -1);
  // Runs once when it reaches its end (not when cancelled or when its object goes).
  Tween& SetOnComplete(std::function<void()> fn);
  // Runs every frame it moves, with the value it set.
  Tween& SetOnUpdate(std::function<void(T)> fn);
  // Counts real time instead of game time (for things that must move while the game is paused).
  Tween& SetUseUnscaledTime(bool unscaled = true);

  // The id that cancels or asks after it.
  TweenId Id() const { return id_; }
  // A tween was started (false for the empty descriptor of a refused start).
  explicit operator bool() const { return id_ != 0; }

 private:
  TweenService* service_ = nullptr;
  TweenId id_ = 0;
};

class TweenService {
 public:
  explicit TweenService(Scene& scene);
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Property tweens. A null target logs a warning and returns an empty descriptor.
  Tween<Vec2> Move(GameObject* object, Vec2 worldTo, float duration);  // world position of the pivot
  // The anchored position, both parts or one.
  Tween<Vec2> MoveLocal(GameObject* object, Vec2 anchoredTo, float duration);
  Tween<float> MoveLocalX(GameObject* object, float anchoredX, float duration);
  Tween<float> MoveLocalY(GameObject* object, float anchoredY, float duration);
  // The z rotation, in degrees.
  Tween<float> Rotate(GameObject* object, float zDegreesTo, float duration);
  // The local scale.
  Tween<Vec3> Scale(GameObject* object, Vec3 to, float duration);
  // The size delta.
  Tween<Vec2> Size(GameObject* object, Vec2 sizeDeltaTo, float duration);
  // A graphic's colour, alpha included.
  Tween<Color> TweenColor(Graphic* graphic, Color to, float duration);
  // A graphic's alpha alone.
  Tween<float> Alpha(Graphic* graphic, float to, float duration);
  // A fade group's alpha.
  Tween<float> Alpha(FadeGroup* group, float to, float duration);

  // Value tweens: the update callback receives the eased value every frame. With an owner the
  // tween ends quietly when the owner is destroyed and is cancelled with it.
  Tween<float> Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate = {});
  Tween<Vec2> Value(GameObject* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onUpdate = {});
  Tween<Vec3> Value(GameObject* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onUpdate = {});
  Tween<Color> Value(GameObject* owner, Color from, Color to, float duration, std::function<void(Color)> onUpdate = {});

  // Calls `fn` after `seconds` of game time; cancel with Cancel(id) or by cancelling `owner`.
  TweenId DelayedCall(float seconds, std::function<void()> fn, GameObject* owner = nullptr);

  // Cancelled tweens stop where they are, without their completion callback.
  void Cancel(TweenId id);
  void Cancel(GameObject* object);  // every tween and delayed call on it or its components
  // Cancels every tween and delayed call of the scene.
  void CancelAll();
  // A tween or delayed call on the object or its components is still running.
  bool IsTweening(GameObject* object) const;
  // That tween or delayed call is still running.
  bool IsTweening(TweenId id) const;
  // Tweens and delayed calls running now.
  int ActiveCount() const { return liveCount_; }
  // Makes room for `count` tweens at once, so starting that many later allocates nothing more.
  void Reserve(int count);

  // Advances every tween by one frame; the scene calls it in its late phase.
  void Update(float scaledDt, float unscaledDt);

  // Settings behind the fluent descriptor (use Tween<T>).
  using UpdateFn = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                                std::function<void(Vec3)>, std::function<void(Color)>>;
  void SetEase(TweenId id, Ease ease);
  void SetCurve(TweenId id, const AnimationCurve& curve);
  void SetDelay(TweenId id, float seconds);
  void SetLoopPingPong(TweenId id, int roundTrips);
  void SetOnComplete(TweenId id, std::function<void()> fn);
  void SetOnUpdate(TweenId id, UpdateFn fn);
  void SetUseUnscaledTime(TweenId id, bool unscaled);

 private:
  enum class Kind : uint8_t {
    Move,
    MoveLocal,
    MoveLocalX,
    MoveLocalY,
    Rotate,
    Scale,
    Size,
    GraphicColor,
    GraphicAlpha,
    GroupAlpha,
    Value1,
    Value2,
    Value3,
    Value4,
    Delay
  };
  enum class State : uint8_t { Free, Live, Dead };
  struct Entry {
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value1;
    Ease ease = Ease::None;
    bool started = false;  // the start value has been taken
    bool unscaled = false;
    bool backwards = false;  // on the return leg of a ping-pong
    int pingPongLegs = 0;    // legs left; -1 = for ever; 0 = no ping-pong
    int skipFrame = -1;      // frame in which it was started (does not advance in it)
    float delay = 0, duration = 0, elapsed = 0;
    float from[4] = {}, to[4] = {};
    Weak<GameObject> object;  // empty for a value tween or delayed call without an owner
    Weak<Component> target;   // the graphic or fade group
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void()> onComplete;
    UpdateFn onUpdate;
  };

  TweenId Start(Kind kind, GameObject* object, Component* target, float duration, const float* to, int n);
  TweenId StartValue(Kind kind, GameObject* owner, float duration, const float* from, const float* to, int n,
                     UpdateFn onUpdate);
  Entry* Find(TweenId id);
  const Entry* Find(TweenId id) const;
  bool Alive(const Entry& e) const;
  void TakeStartValue(Entry& e);
  void Apply(Entry& e, float eased);
  void Kill(uint32_t slot);
  void Sweep();

  Scene& scene_;
  uint64_t hook_ = 0;
  std::deque<Entry> slots_;  // a deque keeps entries in place while callbacks start new tweens
  std::vector<uint32_t> free_, dying_;
  int liveCount_ = 0;
  bool updating_ = false;
};

template <class T>
Tween<T>& Tween<T>::SetEase(Ease ease) {
  if (service_) service_->SetEase(id_, ease);
  return *this;
}
template <class T>
Tween<T>& Tween<T>::SetEase(const AnimationCurve& curve) {
  if (service_) service_->SetCurve(id_, curve);
  return *this;
}
template <class T>
Tween<T>& Tween<T>::SetDelay(float seconds) {
  if (service_) service_->SetDelay(id_, seconds);
  return *this;
}
template <class T>
Tween<T>& Tween<T>::SetLoopPingPong(int roundTrips) {
  if (service_) service_->SetLoopPingPong(id_, roundTrips);
  return *this;
}
template <class T>
Tween<T>& Tween<T>::SetOnComplete(std::function<void()> fn) {
  if (service_) service_->SetOnComplete(id_, std::move(fn));
  return *this;
}
template <class T>
Tween<T>& Tween<T>::SetOnUpdate(std::function<void(T)> fn) {
  if (service_) service_->SetOnUpdate(id_, TweenService::UpdateFn(std::move(fn)));
  return *this;
}
template <class T>
Tween<T>& Tween<T>::SetUseUnscaledTime(bool unscaled) {
  if (service_) service_->SetUseUnscaledTime(id_, unscaled);
  return *this;
}

}  // namespace Platform
