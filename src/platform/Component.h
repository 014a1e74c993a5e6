#pragma once
// Behaviour attached to a scene object, with the lifecycle the game relies on:
//   OnCreate   once, when its object is first active in the scene
//   OnEnable / OnDisable   follow the object's active-in-hierarchy state and the enabled flag
//   OnStart    once, before the first OnUpdate, after every OnCreate of that frame
//   OnUpdate   every frame while active and enabled, with the scaled frame time
//   OnPause / OnFocus / OnQuit   application notices
//   OnDestroy  when the object or the component is destroyed (end of the frame)
#include <functional>
#include <string>

#include "platform/Routine.h"
#include "platform/Weak.h"

namespace Platform {

class GameObject;
class LayoutSource;
class PointerHandler;
class RectTransform;
class Scene;

// What the engine's frame passes look for in a component. Worked out once when the component is
// added (it cannot change type), so raycasts and layout need no casts per object per frame.
enum ComponentRole : unsigned {
  kRoleGraphic = 1u << 0,
  kRolePointerHandler = 1u << 1,
  kRoleFadeGroup = 1u << 2,
  kRoleMask = 1u << 3,
  kRoleScrollView = 1u << 4,
  kRoleLayoutGroup = 1u << 5,
  kRoleSizeFitter = 1u << 6,
  kRoleLayoutSource = 1u << 7,
  kRoleLayoutElement = 1u << 8,
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The object this component is attached to.
  GameObject* gameObject() const { return owner_; }
  // Its object's UI rectangle.
  RectTransform& rectTransform() const;
  // The scene its object lives in.
  Scene& scene() const;
  // Its object's name.
  const std::string& name() const;

  // The component's own switch (its object may still be inactive).
  bool Enabled() const { return enabled_; }
  // Switches the component; OnEnable / OnDisable follow when its object is active.
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy: the component runs.
  bool IsActiveAndEnabled() const;
  // Destroyed or being removed (it goes at the end of the frame).
  bool IsDestroyed() const { return destroyed_; }
  // OnCreate has run.
  bool Created() const { return created_; }

  // A handle that reads null once this component is gone.
  Weak<Component> GetWeak() { return Weak<Component>(this, life_.Token()); }
  // The same, typed as the derived class T this component is.
  template <class T>
  Weak<T> WeakAs() {
    return Weak<T>(static_cast<T*>(this), life_.Token());
  }

  // Routines owned by this component (stopped when it is disabled, destroyed or deactivated).
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine (a handle already finished is ignored).
  void StopRoutine(RoutineHandle handle);
  // Stops every routine of this component.
  void StopAllRoutines();
  // Whether the routine is still going.
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Calls `fn` after `delay` seconds of game time unless this component is gone by then.
  void Invoke(std::function<void()> fn, float delay);
  // Drops every call Invoke has pending.
  void CancelInvokes();

  // Whether it has any of `roles` (ComponentRole bits).
  bool HasRole(unsigned roles) const { return (roles_ & roles) != 0; }
  // This component as a pointer handler, or null when it is none.
  PointerHandler* AsPointerHandler() const { return pointerHandler_; }
  LayoutSource* AsLayoutSource() const { return layoutSource_; }

  // Type name for log lines.
  virtual std::string TypeName() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate(float dt) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool paused) {}
  virtual void OnFocus(bool focused) {}
  virtual void OnQuit() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  PointerHandler* pointerHandler_ = nullptr;
  LayoutSource* layoutSource_ = nullptr;
  unsigned roles_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable sent without a matching OnDisable
  bool destroyed_ = false;
  Lifetime life_;
};

}  // namespace Platform
