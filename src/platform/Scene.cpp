/*
 * Keeps a scene's objects alive and drives their behaviour frame by frame. Tick advances the two
 * clocks, then runs hooks, starts, updates, routines and delayed calls in a fixed order, and ends
 * by destroying what was queued. Handlers may add, stop or destroy things while the lists are
 * being walked, so loops go by index, removed entries are first flagged or nulled, and a later
 * pass compacts the list. Routine waits and delayed calls are measured on the scaled clock time_,
 * which stands still at time scale 0. The live scenes form a stack whose last entry is the current
 * one.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"

namespace Platform {

// One started routine. Entries sit on the heap, so references to them and the promise's stopFlag
// stay good when routines_ grows.
struct Scene::RoutineEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  // Set by a stop request or when the routine finishes; RemoveStoppedRoutines later frees the
  // entry.
  bool stopped = false;
  // True only while the coroutine is on the call stack, when its frames must not be destroyed.
  bool running = false;
  // Frame of the last suspension; most waits need a later frame than this one.
  int suspendFrame = 0;
  uint64_t suspendStep = 0;
};

// A call due at a game time. It is dropped unrun if `owner` is set and no longer alive, or if it
// is cancelled by id or by ownerKey.
struct Scene::DelayedEntry {
  uint64_t id = 0;
  double fireAt = 0;
  std::function<void()> fn;
  std::shared_ptr<LifeToken> owner;  // null: not tied to anything
  const void* ownerKey = nullptr;
  bool cancelled = false;
};

// hooks_ is kept sorted by phase, then order, then time of adding.
struct Scene::HookEntry {
  HookId id;
  FramePhase phase;
  int order;
  std::shared_ptr<std::function<void(float)>> fn;  // shared so a raise can hold it without copying
};

namespace {
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}
// Counts routine passes over every scene, so that a routine that suspends during a pass can be
// told from one that was already waiting.
uint64_t g_stepCounter = 0;

// Destroys a routine's frames from the innermost awaited child out to the root.
void DestroyChain(Routine::Handle root) {
  // Awaiting a routine releases its handle from the Routine object, so destroying the root frame
  // alone would leave the awaited children behind. The parent link lives in the promise and has to
  // be read before the frame goes.
  Routine::Handle h = root;
  while (h && h.promise().child) h = h.promise().child;
  while (h) {
    Routine::Handle parent = h.promise().parent;
    h.destroy();
    h = parent;
  }
}
}  // namespace

double CurrentGameTime() {
  Scene* s = Scene::Current();
  return s ? s->Time() : 0.0;
}

Scene* Scene::Current() {
  auto& live = LiveScenes();
  return live.empty() ? nullptr : live.back();
}

// Moves the scene to the back of the list, taking out its old entry first so it is listed once.
// When the last scene dies, the one before it becomes current again.
void Scene::MakeCurrent() {
  auto& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  live.push_back(this);
}

Scene::Scene() {
  MakeCurrent();
  canvas_ = CreateRoot("Canvas");
  auto& r = canvas_->rect();
  r.SetAnchors({0, 0}, {0, 0});
  r.SetPivot({0.5f, 0.5f});
  r.SetSizeDelta({kCanvasWidth, kCanvasHeight});
  // With a centred pivot, the position is half the size (540, 960), so the canvas spans 0 to 1080
  // and 0 to 1920 from its anchor.
  r.SetAnchoredPosition({kCanvasWidth / 2, kCanvasHeight / 2});
}

Scene::~Scene() {
  tearingDown_ = true;
  // A copy, because DestroyNow takes each root out of roots_.
  auto roots = roots_;
  for (auto* r : roots) DestroyNow(r);
  for (auto& e : routines_) DestroyChain(e->root);
  routines_.clear();
  delayed_.clear();
  hooks_.clear();
  services_.clear();
  objects_.clear();
  // Leaves the live list last, so OnDestroy handlers run above can still reach this scene through
  // Current().
  auto& live = LiveScenes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

GameObject* Scene::CreateRoot(std::string name) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  roots_.push_back(raw);
  raw->UpdateActiveInHierarchy(true);
  return raw;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  GameObject* p = parent ? parent : canvas_;
  raw->parent_ = p;
  p->children_.push_back(raw);
  // Needs the parent link made first: the active state is worked out from the parent's.
  raw->UpdateActiveInHierarchy(p->activeInHierarchy());
  raw->MarkLayoutDirty();
  return raw;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  if (object->parent_) object->parent_->MarkLayoutDirty();
  // The whole subtree is marked at once, yet only its top is queued, as DestroyNow takes the
  // children along. A second Destroy on any marked object returns early.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (auto* ch : o->children_) stack.push_back(ch);
  }
  destroyQueue_.push_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  componentDestroyQueue_.push_back(component);
  if (component->owner_) component->owner_->MarkLayoutDirty();
}

// Last notices of a component that goes away; it no longer updates, starts or runs routines.
void Scene::TearDown(Component* comp) {
  StopRoutinesOf(comp);
  CancelDelayedCallsOf(comp);
  // OnDisable goes only to a component that was told it was enabled. The flag is cleared before
  // the call, so the notice is not repeated if the handler leads back here.
  if (comp->enableNotified_) {
    comp->enableNotified_ = false;
    comp->OnDisable();
  }
  if (comp->created_) comp->OnDestroy();
  // Nulled rather than erased: Tick and Notify may be walking components_ by index, and erasing
  // would shift the next component past them.
  std::replace(components_.begin(), components_.end(), comp, static_cast<Component*>(nullptr));
  std::replace(pendingStart_.begin(), pendingStart_.end(), comp, static_cast<Component*>(nullptr));
}

// Each recursive call removes the child from its parent's list, which is what ends the loop. The
// object is freed at the bottom, so the pointer must not be used after the call.
void Scene::DestroyNow(GameObject* object) {
  // Children first, so no component outlives the object it reads from.
  while (!object->children_.empty()) DestroyNow(object->children_.back());
  object->destroyed_ = true;
  // The layout queue holds plain pointers, so a queued object has to leave it before it is freed.
  if (object->layoutQueued_) std::erase(layoutQueue_, object);
  for (auto& c : object->components_) TearDown(c.get());
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  object->parent_ = nullptr;
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == object; });
  if (it != objects_.end()) {
    // Swap-remove: ownership order carries no meaning.
    std::iter_swap(it, objects_.end() - 1);
    objects_.pop_back();
  }
}

void Scene::FlushDestroyed() {
  // Destruction may queue more destruction (OnDestroy handlers); loop until settled.
  for (int guard = 0; guard < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    // The queue is moved out so that handlers append to a fresh one, handled in the next round.
    // After 16 rounds the rest waits for the next flush.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* comp : comps) {
      GameObject* owner = comp->owner_;
      if (!owner || owner->destroyed_) continue;  // goes with its object
      TearDown(comp);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == comp; }), list.end());
      owner->UpdateRoles();
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* o : objs) {
      // The object may already have gone with its parent, so the pointer is only compared here,
      // not followed.
      bool stillOwned = std::any_of(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
      if (stillOwned) DestroyNow(o);
    }
  }
  // Drops the nulls TearDown left. In a frame this comes after the update loop.
  std::erase(components_, nullptr);
}

std::vector<GameObject*> Scene::TakeLayoutQueue() {
  std::vector<GameObject*> taken;
  taken.swap(layoutQueue_);
  // Cleared on taking, so an object marked dirty during the layout pass can be queued again.
  for (GameObject* o : taken) o->layoutQueued_ = false;
  return taken;
}

GameObject* Scene::Find(const std::string& name, bool includeInactive) const {
  for (auto* r : roots_) {
    if (!includeInactive && !r->activeInHierarchy()) continue;
    if (r->name() == name) return r;
    if (auto* f = r->FindChild(name, includeInactive)) return f;
  }
  return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  // Pushed in reverse so that they pop in sibling order: for roots A and B, A and its descendants
  // come before B. Children are pushed after `fn` ran, so those it adds to the visited object are
  // visited too.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    fn(*o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

void Scene::RegisterComponent(Component* c) { components_.push_back(c); }

void Scene::ScheduleStart(Component* c) {
  if (!c->started_) pendingStart_.push_back(c);
}

// Components made by an OnStart land in a new batch and start in the same frame, for up to 64
// batches. One that is inactive now is dropped and needs ScheduleStart again.
void Scene::RunStarts() {
  for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
      if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
      // Set before the call, so a component queued twice still gets OnStart once.
      c->started_ = true;
      c->OnStart();
    }
  }
}

Scene::HookId Scene::AddHook(FramePhase phase, std::function<void(float)> fn, int order) {
  HookEntry e{++nextHookId_, phase, order, std::make_shared<std::function<void(float)>>(std::move(fn))};
  // upper_bound puts the hook behind its equals: with orders 0, 0, 5 in a phase, another 0 goes
  // third.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), e, [](const HookEntry& a, const HookEntry& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(pos, std::move(e));
  return nextHookId_;
}

void Scene::RemoveHook(HookId id) {
  std::erase_if(hooks_, [&](const HookEntry& e) { return e.id == id; });
}

void Scene::RunHooks(FramePhase phase, float dt) {
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase) continue;
    auto fn = hooks_[i].fn;  // a hook may remove hooks, so hold this one while it runs
    (*fn)(dt);
  }
}

void Scene::Tick(float dt) {
  // Wait reads its start time through Current(), so this scene has to be current before any
  // routine runs.
  MakeCurrent();
  // While this is set, stopping a routine only flags it.
  inFrame_ = true;
  ++frameCount_;
  unscaledDeltaTime_ = dt;
  // At time scale 0.5, a frame of 0.02 real seconds advances game time by 0.01.
  deltaTime_ = dt * timeScale;
  time_ += deltaTime_;
  unscaledTime_ += dt;

  RunHooks(FramePhase::Input, deltaTime_);
  RunStarts();
  // The count is fixed up front, so components added during the updates wait for the next frame;
  // the second bound covers a list that shrinks meanwhile.
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) c->OnUpdate(deltaTime_);
  }
  StepRoutines(false);
  StepDelayedCalls();
  RunHooks(FramePhase::Late, deltaTime_);
  RunHooks(FramePhase::Layout, deltaTime_);
  RunHooks(FramePhase::Render, deltaTime_);
  StepRoutines(true);
  // Still inside the frame, so routines of destroyed components are only flagged here and freed by
  // a later RemoveStoppedRoutines.
  FlushDestroyed();
  inFrame_ = false;
}

double Scene::SecondsUntilDue() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  if (!pendingStart_.empty() || !destroyQueue_.empty() || !componentDestroyQueue_.empty()) return 0;
  // Game time stands still at time scale 0: timed waits are then not due at all.
  auto untilGameTime = [this](double at) { return timeScale > 0 ? std::max(0.0, (at - time_) / timeScale) : kNever; };
  double soonest = kNever;
  for (const auto& e : routines_) {
    if (e->stopped || !e->root) continue;
    // The innermost child routine holds the wait.
    Routine::Handle leaf = e->root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    // Any wait other than a timed one may end in the next frame, so there is no time to sleep.
    if (leaf.promise().wait != RoutineWait::Seconds) return 0;
    soonest = std::min(soonest, untilGameTime(leaf.promise().resumeAt));
  }
  for (const auto& d : delayed_)
    if (!d.cancelled) soonest = std::min(soonest, untilGameTime(d.fireAt));
  return soonest;
}

// Goes by the object's active state alone, so a disabled component on an active object gets the
// notice too.
template <class Notice>
void Scene::Notify(Notice notice) {
  // Indexed: a handler may add components while the notice goes round.
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* c = components_[i]; c && c->owner_->activeInHierarchy()) notice(*c);
}

void Scene::SendPause(bool paused) {
  Notify([paused](Component& c) { c.OnPause(paused); });
}
void Scene::SendFocus(bool focused) {
  Notify([focused](Component& c) { c.OnFocus(focused); });
}
void Scene::SendQuit() {
  Notify([](Component& c) { c.OnQuit(); });
}

// ---- routines ----

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (!owner || !owner->IsActiveAndEnabled()) {
    Log::Warning("[Routine] Cannot start a routine on " + (owner ? owner->name() : std::string("nothing")) +
                 ": the component is not active");
    return {};
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = ++nextRoutineId_;
  e->owner = owner;
  e->root = routine.Release();
  e->root.promise().stopFlag = &e->stopped;
  RoutineEntry* raw = e.get();
  // Listed before it first runs, so that a stop request made from inside the routine finds it.
  routines_.push_back(std::move(e));
  uint64_t id = raw->id;
  // Runs at once up to its first wait.
  bool finished = ResumeRoutine(*raw);
  // It ended or was stopped during its first run. A finished routine yields an empty handle; a
  // stopped one yields an id that no longer matches any entry.
  if (finished || raw->stopped) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& p) { return p.get() == raw; });
    if (it != routines_.end() && !raw->running) {
      if (!finished)
        DestroyChain(raw->root);
      else
        raw->root = {};
      routines_.erase(it);
    }
    return finished ? RoutineHandle{} : RoutineHandle{id};
  }
  return RoutineHandle{id};
}

bool Scene::ResumeRoutine(RoutineEntry& e) {
  // Returns true when the whole routine has finished (its frames are then gone).
  Routine::Handle leaf = e.root;
  while (leaf.promise().child) leaf = leaf.promise().child;
  // Resumes the innermost routine, and when that ends goes on with its parent in the same call, so
  // returning from a child costs no frame. A finished child stays at its final suspend point until
  // it is destroyed here.
  for (;;) {
    leaf.promise().wait = RoutineWait::None;
    e.running = true;
    leaf.resume();
    e.running = false;
    // A routine that awaited a child transferred control into it; find the new leaf.
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!leaf.done()) {
      // Both stamps are taken at each suspension; StepRoutines compares them to decide whether the
      // wait may end yet.
      e.suspendFrame = frameCount_;
      e.suspendStep = g_stepCounter;
      return false;
    }
    Routine::Handle parent = leaf.promise().parent;
    leaf.destroy();
    if (!parent) {
      e.root = {};
      return true;
    }
    parent.promise().child = {};
    leaf = parent;
    // Stopped while the child ran its last stretch: the parent must not go on, and the remaining
    // frames are left for the caller to destroy.
    if (e.stopped) return false;
  }
}

void Scene::StepRoutines(bool endOfFrame) {
  ++g_stepCounter;
  uint64_t step = g_stepCounter;
  size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || !e.root) continue;
    // It suspended during this very pass and has had its turn.
    if (e.suspendStep >= step) continue;
    Routine::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    bool ready = false;
    if (endOfFrame) {
      ready = p.wait == RoutineWait::EndOfFrame;
    } else {
      switch (p.wait) {
        case RoutineWait::Seconds:
          // A wait begun in frame 7 ends in frame 8 at the earliest, even Wait(0). The small
          // tolerance absorbs rounding in the summed frame times.
          ready = e.suspendFrame < frameCount_ && time_ >= p.resumeAt - 1e-9;
          break;
        case RoutineWait::NextFrame:
          ready = e.suspendFrame < frameCount_;
          break;
        case RoutineWait::Until:
          ready = e.suspendFrame < frameCount_ && (!p.until || p.until());
          break;
        case RoutineWait::None:
          ready = e.suspendFrame < frameCount_;
          break;
        case RoutineWait::EndOfFrame:
          break;
      }
    }
    if (!ready) continue;
    // The frames are gone already; the flag only has the empty entry removed below.
    if (ResumeRoutine(e)) e.stopped = true;
  }
  RemoveStoppedRoutines();
}

void Scene::RemoveStoppedRoutines() {
  // One still on the stack (it stopped itself) is left for a later pass.
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->stopped || e->running) return false;
    if (e->root) DestroyChain(e->root);
    return true;
  });
}

void Scene::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (auto it = routines_.begin(); it != routines_.end(); ++it) {
    RoutineEntry& e = **it;
    if (e.id != handle.id) continue;
    e.stopped = true;
    // Within a frame a pass may be walking routines_, and a running routine cannot have its frames
    // destroyed under it; both cases keep the flag only.
    if (!e.running && !inFrame_) {
      if (e.root) DestroyChain(e.root);
      routines_.erase(it);
    }
    return;
  }
}

void Scene::StopRoutinesOf(const Component* owner) {
  for (auto& e : routines_)
    if (e->owner == owner) e->stopped = true;
  if (!inFrame_) RemoveStoppedRoutines();
}

bool Scene::IsRoutineRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (auto& e : routines_)
    if (e->id == handle.id) return !e->stopped;
  return false;
}

int Scene::RunningRoutineCount() const {
  int n = 0;
  for (auto& e : routines_)
    if (!e->stopped) ++n;
  return n;
}

// ---- delayed calls ----

uint64_t Scene::DelayedCall(float delay, std::function<void()> fn, std::shared_ptr<LifeToken> owner,
                            const void* ownerKey) {
  DelayedEntry e;
  e.id = ++nextDelayedId_;
  // With a delay of 0, a call made from OnUpdate still runs in the same frame, while one made from
  // another delayed call waits for the next.
  e.fireAt = time_ + delay;
  e.fn = std::move(fn);
  e.owner = std::move(owner);
  e.ownerKey = ownerKey;
  delayed_.push_back(std::move(e));
  return nextDelayedId_;
}

void Scene::CancelDelayedCall(uint64_t id) {
  for (auto& e : delayed_)
    if (e.id == id) e.cancelled = true;
}

void Scene::CancelDelayedCallsOf(const void* ownerKey) {
  // Calls made without a key carry null, and would otherwise all be cancelled together.
  if (!ownerKey) return;
  for (auto& e : delayed_)
    if (e.ownerKey == ownerKey) e.cancelled = true;
}

void Scene::StepDelayedCalls() {
  size_t n = delayed_.size();
  for (size_t i = 0; i < n && i < delayed_.size(); ++i) {
    if (delayed_[i].cancelled || delayed_[i].fireAt > time_ + 1e-9) continue;
    // Marked as spent before it runs, and the function is moved out, because the call may add
    // entries and so reallocate delayed_. Calls due in the same frame run in the order they were
    // made, not by due time.
    delayed_[i].cancelled = true;
    if (delayed_[i].owner && !delayed_[i].owner->alive) continue;
    auto fn = std::move(delayed_[i].fn);
    if (fn) fn();
  }
  std::erase_if(delayed_, [](const DelayedEntry& e) { return e.cancelled; });
}

}  // namespace Platform
