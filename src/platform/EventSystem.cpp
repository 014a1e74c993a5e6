/*
 * Turns queued platform input into calls on UI handlers and into raised events. Input waits in a
 * queue until the scene's Input phase hook dispatches it in arrival order. Pointer input is
 * flipped to y up and raycast through the canvas tree, and the nearest usable handler at or above
 * the hit object receives the call. Each pointer id has one lasting state record carrying its
 * hover, press and drag from one input to the next. Those handlers are held weakly and checked
 * again before each call, because an earlier callback may have destroyed or disabled them.
 */
#include "platform/EventSystem.h"

#include <cmath>

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"

namespace Platform {

// The weak handles are the authority here; the raw object pointers in `data` are only a view of
// them for handlers, valid after a refresh.
struct EventSystem::PointerState {
  int id = 0;
  bool down = false;
  bool eligibleForClick = false;
  double pressTime = 0;
  PointerEventData data;
  Weak<Component> press, drag, hover;
  Weak<GameObject> pressHit;

  // Objects named in `data` may have been destroyed since the last notice: name only live ones.
  void Refresh() {
    data.pressed = press ? press->gameObject() : nullptr;
    // The drag handler is known from the press on, but it is named only once the threshold has
    // been passed.
    data.dragged = data.dragging && drag ? drag->gameObject() : nullptr;
    data.pressHit = pressHit.Get();
  }

  // The press is over (released or cancelled): nothing is pressed or dragged any more.
  void EndPress() {
    down = false;
    eligibleForClick = false;
    press.Reset();
    drag.Reset();
    pressHit.Reset();
    data.pressed = data.dragged = data.pressHit = nullptr;
    data.dragging = false;
  }
};

namespace {

bool Usable(const Component& c) { return !c.IsDestroyed() && c.IsActiveAndEnabled(); }

PointerHandler* AsHandler(Component* c) { return c && Usable(*c) ? c->AsPointerHandler() : nullptr; }

// The nearest handler on `from` or above it; with `forDrag` only handlers that take drags.
Component* FindHandler(GameObject* from, bool forDrag) {
  for (GameObject* o = from; o; o = o->parent()) {
    // The role bits spare a scan of the components. They may still count a component being
    // removed, so each one is checked again below.
    if (!o->HasRole(kRolePointerHandler)) continue;
    for (const auto& c : o->components()) {
      PointerHandler* h = AsHandler(c.get());
      if (h && (!forDrag || h->HandlesDrag())) return c.get();
    }
  }
  return nullptr;
}

// Whether `point` is inside the clip (mask or scroll view viewport) of `o`, if it has one.
bool InsideClip(const GameObject& o, Vec2 point) {
  if (!o.HasRole(kRoleMask | kRoleScrollView)) return true;
  for (const auto& c : o.components()) {
    if (c->IsDestroyed() || !c->Enabled()) continue;
    if (c->HasRole(kRoleMask) && !o.rect().ContainsScreenPoint(point)) return false;
    if (c->HasRole(kRoleScrollView)) {
      // The clip rectangle is the viewport's, yet it decides for everything below `o`, not just
      // for the viewport's own children.
      const GameObject* vp = static_cast<const ScrollView*>(c.get())->ViewportObject();
      if (vp && !vp->rect().ContainsScreenPoint(point)) return false;
    }
  }
  return true;
}

bool BlocksInput(const GameObject& o, bool inherited) {
  if (!o.HasRole(kRoleFadeGroup)) return inherited;
  for (const auto& c : o.components()) {
    if (!c->HasRole(kRoleFadeGroup) || c->IsDestroyed() || !c->Enabled()) continue;
    auto* g = static_cast<const FadeGroup*>(c.get());
    // Works from the root down: a group that ignores its parents replaces the inherited value, the
    // others can only turn it off. With false inherited, an ignoring group with blocksInput on
    // gives true again.
    inherited = g->ignoreParentGroups ? g->blocksInput : inherited && g->blocksInput;
  }
  return inherited;
}

// Topmost first: later siblings before earlier ones, children before their parent.
void Raycast(GameObject& o, Vec2 point, bool blocks, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy()) return;
  blocks = BlocksInput(o, blocks);
  // The clip holds back only the children; the object's own graphic is still tested below.
  if (InsideClip(o, point)) {
    const auto& children = o.children();
    // Children are visited even when `blocks` is false, since a group further down may ignore its
    // parents and turn input back on.
    for (auto it = children.rbegin(); it != children.rend(); ++it) Raycast(**it, point, blocks, out);
  }
  if (!blocks || !o.HasRole(kRoleGraphic)) return;
  for (const auto& c : o.components()) {
    if (!c->HasRole(kRoleGraphic)) continue;
    auto* g = static_cast<const Graphic*>(c.get());
    if (g->raycastTarget && Usable(*g) && g->HitTest(point)) {
      out.push_back(&o);
      // One hit is enough: an object with several graphics is listed once.
      return;
    }
  }
}

Weak<Component> WeakOf(Component* c) { return c ? c->GetWeak() : Weak<Component>(); }

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {
  // The hook captures `this`, so the destructor has to remove it while the scene still exists.
  hookId_ = scene.AddHook(FramePhase::Input, [this](float) { ProcessQueuedInput(); });
}

EventSystem::~EventSystem() { scene_.RemoveHook(hookId_); }

Vec2 EventSystem::ToScreen(Vec2 p) { return {p.x, Scene::kCanvasHeight - p.y}; }

void EventSystem::QueueInput(InputEvent event) { queue_.push_back(std::move(event)); }

void EventSystem::ProcessQueuedInput() {
  // Handlers may queue more input; that waits for the next frame.
  processing_.swap(queue_);
  for (const InputEvent& e : processing_) Dispatch(e);
  processing_.clear();
}

void EventSystem::Dispatch(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown:
      HandleDown(e);
      break;
    case T::PointerMove:
      HandleMove(e);
      break;
    case T::PointerUp:
      HandleUp(e);
      break;
    case T::Scroll:
      HandleScroll(e);
      break;
    case T::Key:
      onKey.Raise(e.key);
      break;
    case T::Text:
      onText.Raise(e.text);
      break;
    case T::Back:
      onBack.Raise();
      break;
    case T::Focus:
      scene_.SendFocus(e.flag);
      // Releases that happen while another window has focus never reach us; a pointer left
      // down would count as a touch for ever.
      if (!e.flag) CancelPointers();
      break;
    case T::Pause:
      scene_.SendPause(e.flag);
      if (e.flag) CancelPointers();
      break;
    case T::Quit:
      scene_.SendQuit();
      break;
  }
}

GameObject* EventSystem::RaycastTop(Vec2 screenPoint) const {
  // The shared buffer saves an allocation per raycast; its contents last only until the next call.
  RaycastAll(screenPoint, hits_);
  return hits_.empty() ? nullptr : hits_.front();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<GameObject*> out;
  RaycastAll(screenPoint, out);
  return out;
}

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& out) const {
  out.clear();
  if (GameObject* canvas = scene_.Canvas()) Raycast(*canvas, screenPoint, true, out);
}

EventSystem::PointerState* EventSystem::FindPointer(int id) {
  for (auto& p : pointers_)
    if (p->id == id) return p.get();
  return nullptr;
}

EventSystem::PointerState& EventSystem::Pointer(int id) {
  if (PointerState* p = FindPointer(id)) return *p;
  // States are allocated one by one, so a reference to one stays valid when the vector grows. They
  // are kept after release, which is how the last position remains available.
  pointers_.push_back(std::make_unique<PointerState>());
  pointers_.back()->id = id;
  return *pointers_.back();
}

int EventSystem::TouchCount() const {
  int n = 0;
  for (const auto& p : pointers_) n += p->down ? 1 : 0;
  return n;
}

bool EventSystem::IsPointerDown(int id) const {
  for (const auto& p : pointers_)
    if (p->id == id) return p->down;
  return false;
}

Vec2 EventSystem::PointerPosition(int id) const {
  for (const auto& p : pointers_)
    if (p->id == id) return p->data.position;
  return {};
}

void EventSystem::UpdateHover(PointerState& p) {
  // Hover belongs to the handler, not to the object hit: moving between two graphics of one button
  // sends neither exit nor enter.
  Component* now = FindHandler(p.data.hit, false);
  Component* before = p.hover.Get();
  if (now == before) return;
  p.hover = WeakOf(now);
  if (auto* h = AsHandler(before)) h->OnPointerExit(p.data);
  if (auto* h = AsHandler(now)) h->OnPointerEnter(p.data);
}

void EventSystem::Track(PointerState& p, Vec2 screen) {
  // The delta needs the old position, so it is taken before that is overwritten.
  p.data.delta = screen - p.data.position;
  p.data.position = screen;
  p.data.hit = RaycastTop(screen);
  // During a release the pointer is still marked down here, so the count includes the one being
  // lifted.
  p.data.touchCount = TouchCount();
  p.Refresh();
}

void EventSystem::HandleDown(const InputEvent& e) {
  PointerState& p = Pointer(e.pointerId);
  if (p.down) {
    // A second press without a release: finish the first one.
    InputEvent up = e;
    up.type = InputEvent::Type::PointerUp;
    HandleUp(up);
  }
  Vec2 screen = ToScreen(e.position);
  // Set before the touches are counted, so that a first press reports 1 and not 0.
  p.down = true;
  p.pressTime = scene_.UnscaledTime();
  // Starts from fresh data, so no drag flag or old hit carries over from the last press.
  p.data = PointerEventData{};
  p.data.pointerId = e.pointerId;
  p.data.position = p.data.pressPosition = screen;
  p.data.hit = p.data.pressHit = RaycastTop(screen);
  p.pressHit = p.data.hit ? p.data.hit->GetWeak() : Weak<GameObject>();
  p.data.touchCount = TouchCount();
  // A touch may arrive without any move before it; updating hover first makes enter precede the
  // press.
  UpdateHover(p);

  Component* press = FindHandler(p.data.hit, false);
  p.press = WeakOf(press);
  // This may be a different component from the press, as with a button inside a scroll view. Which
  // of them keeps the pointer is decided when it moves.
  p.drag = WeakOf(FindHandler(p.data.hit, true));
  p.eligibleForClick = press != nullptr;
  p.data.pressed = press ? press->gameObject() : nullptr;
  if (auto* h = AsHandler(press)) h->OnPointerDown(p.data);
}

void EventSystem::HandleMove(const InputEvent& e) {
  // Creates the state when needed, so a mouse can hover before its first press.
  PointerState& p = Pointer(e.pointerId);
  Vec2 screen = ToScreen(e.position);
  Track(p, screen);
  UpdateHover(p);
  if (!p.down) return;

  // Measured straight from the press point, not along the path: with a threshold of 10, a press at
  // (100, 100) becomes a drag at (106, 108), exactly 10 away.
  if (!p.data.dragging && Vec2::Distance(screen, p.data.pressPosition) >= dragThreshold) {
    Component* drag = p.drag.Get();
    // With nothing to drag, the press stays eligible for a click however far the pointer travels.
    if (!AsHandler(drag)) return;
    p.data.dragging = true;
    p.data.dragged = drag->gameObject();
    // The drag belongs to another handler (a scroll view around a button): the press is over.
    Component* press = p.press.Get();
    if (press && press != drag) {
      if (auto* h = AsHandler(press)) h->OnPointerUp(p.data);
      p.press.Reset();
      p.data.pressed = nullptr;
      p.eligibleForClick = false;
    }
    // Looked up again because the OnPointerUp above may have removed the drag handler. The move
    // that begins a drag also sends the first OnDrag below.
    if (auto* h = AsHandler(p.drag.Get())) h->OnBeginDrag(p.data);
  }
  if (p.data.dragging)
    if (auto* h = AsHandler(p.drag.Get())) h->OnDrag(p.data);
}

void EventSystem::HandleUp(const InputEvent& e) {
  PointerState* found = FindPointer(e.pointerId);
  // Ignores a release with no press behind it, such as one arriving after the pointers were
  // cancelled.
  if (!found || !found->down) return;
  PointerState& p = *found;
  Vec2 screen = ToScreen(e.position);
  Track(p, screen);

  Component* press = p.press.Get();
  if (auto* h = AsHandler(press)) h->OnPointerUp(p.data);
  // A click needs the release to be over the handler that took the press. A child of it counts
  // too, because the search climbs from the hit.
  if (press && p.eligibleForClick && FindHandler(p.data.hit, false) == press)
    if (auto* h = AsHandler(p.press.Get())) h->OnPointerClick(p.data);
  if (p.data.dragging)
    if (auto* h = AsHandler(p.drag.Get())) h->OnEndDrag(p.data);

  Vec2 stroke = screen - p.data.pressPosition;
  double duration = scene_.UnscaledTime() - p.pressTime;
  float length = stroke.Length();
  // Press and release can carry the same time, so a zero duration counts as fast and avoids the
  // division. By default 150 units in 0.2 s is 750 per second and passes; in 0.3 s it is 500 and
  // fails.
  bool fast = duration <= 0 || length / duration >= swipeMinSpeed;
  bool swipe = length >= swipeMinDistance && duration <= swipeMaxDuration && fast;

  // Comes after the handlers, which still need the press data, and before the swipe event, whose
  // listeners then find this pointer up.
  p.EndPress();
  if (e.pointerId != 0) {
    // A lifted finger is nowhere any more.
    p.data.hit = nullptr;
    UpdateHover(p);
  }
  if (swipe) {
    // The longer axis decides and a tie is horizontal: (150, 150) is Right, (100, -160) is Down.
    SwipeDirection dir = std::fabs(stroke.x) >= std::fabs(stroke.y)
                             ? (stroke.x > 0 ? SwipeDirection::Right : SwipeDirection::Left)
                             : (stroke.y > 0 ? SwipeDirection::Up : SwipeDirection::Down);
    onSwipe.Raise(dir);
  }
}

void EventSystem::HandleScroll(const InputEvent& e) {
  PointerState& p = Pointer(e.pointerId);
  Vec2 screen = ToScreen(e.position);
  p.Refresh();
  // Works on a copy, so the wheel changes neither the tracked position nor the hover. A handler
  // returning false from OnScroll passes it on to the next one, then up the parents.
  PointerEventData data = p.data;
  data.position = screen;
  data.hit = RaycastTop(screen);
  data.scrollDelta = e.scroll;
  data.touchCount = TouchCount();
  // The wheel goes to the nearest handler that wants it.
  for (GameObject* o = data.hit; o; o = o->parent())
    if (o->HasRole(kRolePointerHandler))
      for (const auto& c : o->components())
        if (auto* h = AsHandler(c.get()); h && h->OnScroll(data)) return;
}

// Ends each press with OnPointerUp and, if dragging, OnEndDrag, but with no click or swipe, as the
// player did not release.
void EventSystem::CancelPointers() {
  for (auto& ptr : pointers_) {
    PointerState& p = *ptr;
    if (!p.down) continue;
    // Counted anew for each pointer: with two down, the first is told 2 and the second 1.
    p.data.touchCount = TouchCount();
    p.Refresh();
    if (auto* h = AsHandler(p.press.Get())) h->OnPointerUp(p.data);
    if (p.data.dragging)
      if (auto* h = AsHandler(p.drag.Get())) h->OnEndDrag(p.data);
    p.EndPress();
  }
}

}  // namespace Platform
