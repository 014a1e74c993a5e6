#pragma once
// The scene: owns every scene object, runs the frame and holds the per-scene services.
//
// One frame (Tick):  input hooks -> OnStart of new components -> OnUpdate -> routines and
// delayed calls -> late hooks (tweens) -> layout hooks -> render hooks -> end-of-frame routines
// -> destruction of what was destroyed during the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace Platform {

enum class FramePhase { Input, Late, Layout, Render };

class Scene {
 public:
  static constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene components run in (the most recently made one that is still alive).
  static Scene* Current();
  // Makes this the scene Current() answers.
  void MakeCurrent();

  // Objects. `parent` null puts the object under the canvas; use CreateRoot for objects
  // outside the UI canvas.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A new object at the scene root, beside the canvas.
  GameObject* CreateRoot(std::string name);
  // The UI canvas (1080 x 1920 units) every screen and popup hangs under.
  GameObject* Canvas() const { return canvas_; }
  // The objects at the root, the canvas among them.
  const std::vector<GameObject*>& Roots() const { return roots_; }
  // Destruction is deferred to the end of the frame; children go with their parent.
  void Destroy(GameObject* object);
  // One component alone, also at the end of the frame.
  void Destroy(Component* component);
  // Runs pending destruction now (the frame does this at its end).
  void FlushDestroyed();

  // The first object with that name, depth first from the roots, or null.
  GameObject* Find(const std::string& name, bool includeInactive = false) const;
  // The first component of type T anywhere in the scene, or null.
  template <class T>
  T* FindComponent(bool includeInactive = true) const {
    for (auto* r : roots_)
      if (auto p = r->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  // Every component of type T, depth first in draw order.
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = true) const {
    std::vector<T*> out;
    for (auto* r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  // Visits every object depth first in sibling order (draw order).
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

  // Frame
  // Runs one frame of `dt` real seconds (scaled by timeScale for game time).
  void Tick(float dt);
  double Time() const { return time_; }  // game time, seconds
  // Real seconds the frames have run, whatever the time scale.
  double UnscaledTime() const { return unscaledTime_; }
  // The game time of the frame running (or the last one).
  float DeltaTime() const { return deltaTime_; }
  // The real time of that frame.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  // Frames run so far.
  int FrameCount() const { return frameCount_; }
  float timeScale = 1.0f;  // game time per real second
  // A frame is running now.
  bool InFrame() const { return inFrame_; }
  // Real seconds until something the scene itself scheduled is due: 0 while a component waits
  // to start, an object waits to be destroyed or a routine waits for the next frame or a
  // condition; the time to the earliest timed routine or delayed call; infinity when nothing is
  // scheduled. A window may sleep that long once the picture stops changing.
  double SecondsUntilDue() const;

  // Hooks that subsystems (event system, tweens, layout, rendering) register for a phase.
  using HookId = uint64_t;
  // Calls `fn` every frame in `phase`; lower `order` runs first, equal orders as added.
  HookId AddHook(FramePhase phase, std::function<void(float dt)> fn, int order = 0);
  // Unregisters a hook (an unknown id is ignored).
  void RemoveHook(HookId id);

  // Per-scene services, made on first use with a constructor taking Scene&.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto holder = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
    T* raw = static_cast<T*>(holder.get());
    services_.emplace(std::type_index(typeid(T)), std::move(holder));
    return *raw;
  }
  // The service of type T when it has been made, or null.
  template <class T>
  T* FindService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Objects marked with GameObject::MarkLayoutDirty since the last call, each once; the layout
  // pass takes them.
  std::vector<GameObject*> TakeLayoutQueue();

  // Application notices, delivered to the components of active objects.
  // OnPause to every such component.
  void SendPause(bool paused);
  // OnFocus likewise.
  void SendFocus(bool focused);
  // OnQuit likewise.
  void SendQuit();

  // Routines and delayed calls (owned by a component; used through Component).
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  // Stops every routine the component owns.
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  // Routines still going, over every owner.
  int RunningRoutineCount() const;
  // A delayed call tied to an owner (any weakly referenced object); skipped when it is gone.
  uint64_t DelayedCall(float delay, std::function<void()> fn, std::shared_ptr<LifeToken> owner = nullptr,
                       const void* ownerKey = nullptr);
  // Drops one delayed call by the id DelayedCall returned.
  void CancelDelayedCall(uint64_t id);
  // Drops every delayed call made with that owner key.
  void CancelDelayedCallsOf(const void* ownerKey);

 private:
  friend class GameObject;
  friend class Component;
  struct RoutineEntry;
  struct DelayedEntry;
  struct HookEntry;

  void RegisterComponent(Component* c);
  void ScheduleStart(Component* c);
  void RunStarts();
  void StepRoutines(bool endOfFrame);
  void StepDelayedCalls();
  void DestroyNow(GameObject* object);
  void TearDown(Component* component);
  void RunHooks(FramePhase phase, float dt);
  bool ResumeRoutine(RoutineEntry& e);
  void RemoveStoppedRoutines();
  template <class Notice>
  void Notify(Notice notice);

  std::vector<std::unique_ptr<GameObject>> objects_;  // ownership
  std::vector<GameObject*> roots_;
  GameObject* canvas_ = nullptr;
  std::vector<Component*> components_;  // every live component, for updates
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<GameObject*> layoutQueue_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<DelayedEntry> delayed_;
  std::vector<HookEntry> hooks_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  uint64_t nextRoutineId_ = 0, nextDelayedId_ = 0, nextHookId_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  int frameCount_ = 0;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  Scene* previousCurrent_ = nullptr;
};

}  // namespace Platform
