/*
 * Advances eased animations and timed calls from one late-phase hook of the scene. Starting one
 * fills a slot and yields an id built from slot and generation, by which setters, cancelling and
 * queries find the entry again. A pass checks that the entry's object still lives, uses up the
 * delay, takes the start value once, writes the eased value and then calls back. Callbacks may
 * start or cancel tweens in mid-pass, so killed entries are only marked dead until the pass ends,
 * when Sweep clears them, raises their generation and frees their slots.
 */
#include "platform/TweenService.h"

#include <algorithm>
#include <cmath>

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

namespace {

// Slack in seconds for times summed in floats: without it, a sum landing a hair short of the
// duration would cost one more frame.
constexpr float kTimeEpsilon = 1e-6f;

// The low half of an id holds slot + 1, which keeps 0 free to mean none: slot 0 at generation 1
// gives 0x100000001.
uint32_t SlotOf(TweenId id) { return uint32_t(id & 0xFFFFFFFFu) - 1; }
uint32_t GenerationOf(TweenId id) { return uint32_t(id >> 32); }

// Negative, infinite and NaN times become 0, so such a tween ends on its first advance instead of
// hanging.
float SaneDuration(float d) { return std::isfinite(d) && d > 0 ? d : 0.0f; }

// An empty callback is stored as none, so the frame never calls an empty function.
template <class T>
TweenService::UpdateFn CallbackOrNone(std::function<void(T)> fn) {
  if (!fn) return {};
  return TweenService::UpdateFn(std::move(fn));
}

}  // namespace

TweenService::TweenService(Scene& scene) : scene_(scene) {
  // The hook passes in only scaled time, so the unscaled step is read from the scene at each call.
  hook_ = scene_.AddHook(FramePhase::Late, [this](float dt) { Update(dt, scene_.UnscaledDeltaTime()); });
  free_.reserve(64);
  dying_.reserve(64);
}

// The hook captures this, so it must not outlive the service.
TweenService::~TweenService() { scene_.RemoveHook(hook_); }

// ---- starting ----

TweenId TweenService::Start(Kind kind, GameObject* object, Component* target, float duration, const float* to, int n) {
  uint32_t slot;
  // A recycled slot was cleared by Sweep, which is why the curve and callbacks are not reset
  // below.
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Entry& e = slots_[slot];
  e.state = State::Live;
  e.kind = kind;
  e.ease = Ease::None;
  e.started = false;
  e.unscaled = false;
  e.backwards = false;
  e.pingPongLegs = 0;
  // Keeps the pass from advancing a tween in the frame that started it, even when a callback puts
  // it in a slot the loop has yet to reach. Between frames -1 is stored, so the next pass moves
  // it.
  e.skipFrame = scene_.InFrame() ? scene_.FrameCount() : -1;
  e.delay = 0;
  e.duration = SaneDuration(duration);
  e.elapsed = 0;
  // Only the first n values are read, so a delayed call can pass a null `to` with n = 0.
  for (int i = 0; i < 4; ++i) e.to[i] = i < n ? to[i] : 0.0f;
  e.object = object ? object->GetWeak() : Weak<GameObject>();
  e.target = target ? target->GetWeak() : Weak<Component>();
  ++liveCount_;
  return (TweenId(e.generation) << 32) | (slot + 1);
}

namespace {
template <class T>
Tween<T> Refused(const char* what) {
  // The empty descriptor has no service, so setters chained onto a refused start do nothing.
  Log::Warning(std::string("[TweenService] ") + what + ": no target, nothing to tween");
  return {};
}
}  // namespace

Tween<Vec2> TweenService::Move(GameObject* object, Vec2 to, float duration) {
  if (!object) return Refused<Vec2>("Move");
  // A local array is enough, because Start copies the values into the entry.
  float v[] = {to.x, to.y};
  return {this, Start(Kind::Move, object, nullptr, duration, v, 2)};
}

Tween<Vec2> TweenService::MoveLocal(GameObject* object, Vec2 to, float duration) {
  if (!object) return Refused<Vec2>("MoveLocal");
  float v[] = {to.x, to.y};
  return {this, Start(Kind::MoveLocal, object, nullptr, duration, v, 2)};
}

Tween<float> TweenService::MoveLocalX(GameObject* object, float x, float duration) {
  if (!object) return Refused<float>("MoveLocalX");
  return {this, Start(Kind::MoveLocalX, object, nullptr, duration, &x, 1)};
}

Tween<float> TweenService::MoveLocalY(GameObject* object, float y, float duration) {
  if (!object) return Refused<float>("MoveLocalY");
  return {this, Start(Kind::MoveLocalY, object, nullptr, duration, &y, 1)};
}

Tween<float> TweenService::Rotate(GameObject* object, float degrees, float duration) {
  if (!object) return Refused<float>("Rotate");
  return {this, Start(Kind::Rotate, object, nullptr, duration, &degrees, 1)};
}

Tween<Vec3> TweenService::Scale(GameObject* object, Vec3 to, float duration) {
  if (!object) return Refused<Vec3>("Scale");
  float v[] = {to.x, to.y, to.z};
  return {this, Start(Kind::Scale, object, nullptr, duration, v, 3)};
}

Tween<Vec2> TweenService::Size(GameObject* object, Vec2 to, float duration) {
  if (!object) return Refused<Vec2>("Size");
  float v[] = {to.x, to.y};
  return {this, Start(Kind::Size, object, nullptr, duration, v, 2)};
}

Tween<Color> TweenService::TweenColor(Graphic* graphic, Color to, float duration) {
  if (!graphic || !graphic->gameObject()) return Refused<Color>("TweenColor");
  float v[] = {to.r, to.g, to.b, to.a};
  // The graphic's object is stored beside the graphic, so cancelling or querying by object finds
  // component tweens too.
  return {this, Start(Kind::GraphicColor, graphic->gameObject(), graphic, duration, v, 4)};
}

Tween<float> TweenService::Alpha(Graphic* graphic, float to, float duration) {
  if (!graphic || !graphic->gameObject()) return Refused<float>("Alpha");
  return {this, Start(Kind::GraphicAlpha, graphic->gameObject(), graphic, duration, &to, 1)};
}

Tween<float> TweenService::Alpha(FadeGroup* group, float to, float duration) {
  if (!group || !group->gameObject()) return Refused<float>("Alpha");
  return {this, Start(Kind::GroupAlpha, group->gameObject(), group, duration, &to, 1)};
}

TweenId TweenService::StartValue(Kind kind, GameObject* owner, float duration, const float* from, const float* to,
                                 int n, UpdateFn onUpdate) {
  TweenId id = Start(kind, owner, nullptr, duration, to, n);
  Entry& e = *Find(id);
  // The start is known now, and TakeStartValue leaves value tweens alone, so it must be written
  // here.
  std::copy(from, from + n, e.from);
  // Skips the type check of SetOnUpdate: each Value overload pairs its kind with the matching
  // function type.
  e.onUpdate = std::move(onUpdate);
  return id;
}

Tween<float> TweenService::Value(GameObject* owner, float from, float to, float duration,
                                 std::function<void(float)> onUpdate) {
  return {this, StartValue(Kind::Value1, owner, duration, &from, &to, 1, CallbackOrNone(std::move(onUpdate)))};
}

Tween<Vec2> TweenService::Value(GameObject* owner, Vec2 from, Vec2 to, float duration,
                                std::function<void(Vec2)> onUpdate) {
  float f[] = {from.x, from.y}, t[] = {to.x, to.y};
  return {this, StartValue(Kind::Value2, owner, duration, f, t, 2, CallbackOrNone(std::move(onUpdate)))};
}

Tween<Vec3> TweenService::Value(GameObject* owner, Vec3 from, Vec3 to, float duration,
                                std::function<void(Vec3)> onUpdate) {
  float f[] = {from.x, from.y, from.z}, t[] = {to.x, to.y, to.z};
  return {this, StartValue(Kind::Value3, owner, duration, f, t, 3, CallbackOrNone(std::move(onUpdate)))};
}

Tween<Color> TweenService::Value(GameObject* owner, Color from, Color to, float duration,
                                 std::function<void(Color)> onUpdate) {
  float f[] = {from.r, from.g, from.b, from.a}, t[] = {to.r, to.g, to.b, to.a};
  return {this, StartValue(Kind::Value4, owner, duration, f, t, 4, CallbackOrNone(std::move(onUpdate)))};
}

TweenId TweenService::DelayedCall(float seconds, std::function<void()> fn, GameObject* owner) {
  // The wait is stored as the entry's duration, not its delay, so the call fires as the ordinary
  // completion of a tween that writes nothing.
  TweenId id = Start(Kind::Delay, owner, nullptr, seconds, nullptr, 0);
  Find(id)->onComplete = std::move(fn);
  return id;
}

void TweenService::Reserve(int count) {
  if (updating_) return;  // slots are recycled only between passes
  while (int(slots_.size()) < count) {
    // Start takes from the back of the list, so new slots go in at the front: adding 0, 1, 2 gives
    // [2, 1, 0] and 0 is handed out first.
    free_.insert(free_.begin(), uint32_t(slots_.size()));  // lowest slots are handed out first
    slots_.emplace_back();
  }
  if (free_.capacity() < size_t(count)) free_.reserve(size_t(count));
  // Every live entry may die in the same pass, so the dying list needs as much room as the free
  // list.
  if (dying_.capacity() < size_t(count)) dying_.reserve(size_t(count));
}

// ---- settings ----

TweenService::Entry* TweenService::Find(TweenId id) {
  uint32_t slot = SlotOf(id);
  // The zero test comes with the range test because SlotOf(0) wraps round to the largest uint32_t.
  if (id == 0 || slot >= slots_.size()) return nullptr;
  Entry& e = slots_[slot];
  // The generation rejects ids of earlier tenants of the slot, and the state rejects entries
  // killed in this pass but not yet swept.
  return e.state == State::Live && e.generation == GenerationOf(id) ? &e : nullptr;
}

const TweenService::Entry* TweenService::Find(TweenId id) const { return const_cast<TweenService*>(this)->Find(id); }

void TweenService::SetEase(TweenId id, Ease ease) {
  if (auto* e = Find(id)) {
    e->ease = ease;
    // Update prefers a curve over the ease, so an older curve has to go for the new ease to show.
    e->curve.reset();
  }
}

void TweenService::SetCurve(TweenId id, const AnimationCurve& curve) {
  // The entry holds its own copy, so the caller's curve need not outlive the call.
  if (auto* e = Find(id)) e->curve = std::make_shared<const AnimationCurve>(curve);
}

void TweenService::SetDelay(TweenId id, float seconds) {
  // On a tween already moving this pauses it for that long; it then goes on from its old start
  // value, since `started` stays set.
  if (auto* e = Find(id)) e->delay = SaneDuration(seconds);
}

void TweenService::SetLoopPingPong(TweenId id, int roundTrips) {
  // Each round trip is two legs: 3 trips give 6 legs, 0 counts as one trip and gives 2, and any
  // negative number loops for ever.
  if (auto* e = Find(id)) e->pingPongLegs = roundTrips < 0 ? -1 : 2 * std::max(roundTrips, 1);
}

void TweenService::SetOnComplete(TweenId id, std::function<void()> fn) {
  if (auto* e = Find(id)) e->onComplete = std::move(fn);
}

void TweenService::SetOnUpdate(TweenId id, UpdateFn fn) {
  auto* e = Find(id);
  if (!e) return;
  // A callback of another value type than the tween's would never be called; say so.
  static constexpr int kExpected[] = {2, 2, 1, 1, 1, 3, 2, 4, 1, 1, 1, 2, 3, 4, 0};
  // The table follows the order of Kind and holds indices into UpdateFn: Scale, the sixth kind,
  // expects 3, the Vec3 function. A change to either order must be made here too.
  int expected = kExpected[static_cast<int>(e->kind)];
  int given = int(fn.index());
  if (given != 0 && given != expected) {
    Log::Warning("[TweenService] SetOnUpdate: the callback's value type does not match the tween");
    return;
  }
  e->onUpdate = std::move(fn);
}

void TweenService::SetUseUnscaledTime(TweenId id, bool unscaled) {
  if (auto* e = Find(id)) e->unscaled = unscaled;
}

// ---- cancelling ----

void TweenService::Kill(uint32_t slot) {
  Entry& e = slots_[slot];
  // A second kill of the same slot must stop here, or the slot would enter the free list twice and
  // two tweens would share it.
  if (e.state != State::Live) return;
  e.state = State::Dead;
  --liveCount_;
  dying_.push_back(slot);
  // During a pass the slot has to wait, because Update and Apply still hold references to its
  // entry.
  if (!updating_) Sweep();
}

void TweenService::Sweep() {
  for (uint32_t slot : dying_) {
    Entry& e = slots_[slot];
    e.state = State::Free;
    // From here on, ids handed out for the old tween match nothing.
    ++e.generation;
    e.object.Reset();
    e.target.Reset();
    e.curve.reset();
    e.onComplete = nullptr;
    e.onUpdate = std::monostate{};
    free_.push_back(slot);
  }
  dying_.clear();
}

void TweenService::Cancel(TweenId id) {
  // Kill looks at the slot alone, so the id is checked first; otherwise a stale id would end the
  // slot's new tween.
  if (Find(id)) Kill(SlotOf(id));
}

void TweenService::Cancel(GameObject* object) {
  if (!object) return;
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].state == State::Live && slots_[i].object.Is(object)) Kill(i);
}

void TweenService::CancelAll() {
  // No state test is needed, as Kill ignores slots that are not live.
  for (uint32_t i = 0; i < slots_.size(); ++i) Kill(i);
}

bool TweenService::IsTweening(GameObject* object) const {
  if (!object) return false;
  for (const Entry& e : slots_)
    if (e.state == State::Live && e.kind != Kind::Delay && e.object.Is(object)) return true;
  return false;
}

// Already false inside the tween's own completion callback, which runs after the kill.
bool TweenService::IsTweening(TweenId id) const { return Find(id) != nullptr; }

// ---- the frame ----

bool TweenService::Alive(const Entry& e) const {
  // Tells an entry that never had an owner, which lives on, from one whose owner has gone.
  if (e.object.Raw()) {  // tied to an object: ends with it
    GameObject* o = e.object.Get();
    if (!o || o->IsDestroyed()) return false;
  }
  switch (e.kind) {
    case Kind::GraphicColor:
    case Kind::GraphicAlpha:
    case Kind::GroupAlpha: {
      // A component can go while its object stays, so it is checked on its own before the casts in
      // TakeStartValue and Apply use it.
      Component* c = e.target.Get();
      return c && !c->IsDestroyed();
    }
    default:
      return true;
  }
}

void TweenService::TakeStartValue(Entry& e) {
  // May be null for a value tween without an owner; the kinds that use it cannot start without an
  // object.
  GameObject* o = e.object.Get();
  switch (e.kind) {
    case Kind::Move: {
      Vec2 p = o->rect().Position();
      e.from[0] = p.x, e.from[1] = p.y;
      break;
    }
    case Kind::MoveLocal:
    case Kind::MoveLocalX:
    case Kind::MoveLocalY: {
      Vec2 p = o->rect().anchoredPosition();
      // Single-axis tweens keep their coordinate in element 0, whichever axis it is, because Apply
      // reads v[0] for both.
      e.from[0] = e.kind == Kind::MoveLocalY ? p.y : p.x;
      e.from[1] = p.y;
      break;
    }
    case Kind::Rotate:
      e.from[0] = o->rect().localRotationZ();
      break;
    case Kind::Scale: {
      Vec3 s = o->rect().localScale();
      e.from[0] = s.x, e.from[1] = s.y, e.from[2] = s.z;
      break;
    }
    case Kind::Size: {
      Vec2 s = o->rect().sizeDelta();
      e.from[0] = s.x, e.from[1] = s.y;
      break;
    }
    case Kind::GraphicColor: {
      Color c = static_cast<Graphic*>(e.target.Get())->color();
      e.from[0] = c.r, e.from[1] = c.g, e.from[2] = c.b, e.from[3] = c.a;
      break;
    }
    case Kind::GraphicAlpha:
      e.from[0] = static_cast<Graphic*>(e.target.Get())->alpha();
      break;
    case Kind::GroupAlpha:
      e.from[0] = static_cast<FadeGroup*>(e.target.Get())->alpha;
      break;
    default:
      break;  // value tweens were given their start; delayed calls have none
  }
}

void TweenService::Apply(Entry& e, float eased) {
  // The return leg swaps the ends but eases forwards again: from 0 to 10 at eased 0.25 gives 2.5
  // going out and 7.5 coming back.
  const float* a = e.backwards ? e.to : e.from;
  const float* b = e.backwards ? e.from : e.to;
  float v[4];
  for (int i = 0; i < 4; ++i) v[i] = a[i] + (b[i] - a[i]) * eased;
  GameObject* o = e.object.Get();
  switch (e.kind) {
    case Kind::Move:
      o->rect().SetPosition({v[0], v[1]});
      break;
    case Kind::MoveLocal:
      o->rect().SetAnchoredPosition({v[0], v[1]});
      break;
    case Kind::MoveLocalX:
      // The other axis is read afresh each frame, so an X and a Y tween can run together on one
      // object.
      o->rect().SetAnchoredPosition({v[0], o->rect().anchoredPosition().y});
      break;
    case Kind::MoveLocalY:
      o->rect().SetAnchoredPosition({o->rect().anchoredPosition().x, v[0]});
      break;
    case Kind::Rotate:
      o->rect().SetLocalRotationZ(v[0]);
      break;
    case Kind::Scale:
      o->rect().SetLocalScale({v[0], v[1], v[2]});
      break;
    case Kind::Size:
      o->rect().SetSizeDelta({v[0], v[1]});
      break;
    case Kind::GraphicColor:
      // An overshooting curve can leave [0, 1], so colour and alpha are clamped for the graphic;
      // the update callback still receives the unclamped value.
      static_cast<Graphic*>(e.target.Get())->SetColor({Clamp01(v[0]), Clamp01(v[1]), Clamp01(v[2]), Clamp01(v[3])});
      break;
    case Kind::GraphicAlpha:
      static_cast<Graphic*>(e.target.Get())->SetAlpha(Clamp01(v[0]));
      break;
    case Kind::GroupAlpha:
      static_cast<FadeGroup*>(e.target.Get())->SetAlpha(Clamp01(v[0]));
      break;
    default:
      break;
  }
  // The callback may start or cancel tweens; entries stay in place (deque) and the slot is
  // only recycled after the pass, so `e` stays valid.
  switch (e.onUpdate.index()) {
    case 1:
      std::get<1>(e.onUpdate)(v[0]);
      break;
    case 2:
      std::get<2>(e.onUpdate)(Vec2{v[0], v[1]});
      break;
    case 3:
      std::get<3>(e.onUpdate)(Vec3{v[0], v[1], v[2]});
      break;
    case 4:
      std::get<4>(e.onUpdate)(Color{v[0], v[1], v[2], v[3]});
      break;
    default:
      break;
  }
}

void TweenService::Update(float scaledDt, float unscaledDt) {
  if (liveCount_ == 0) return;
  updating_ = true;
  const int frame = scene_.FrameCount();
  // The size is read again on each turn, since callbacks may append slots.
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Entry& e = slots_[i];
    if (e.state != State::Live || e.skipFrame == frame) continue;
    if (!Alive(e)) {
      Kill(i);  // its object is gone: end quietly
      continue;
    }
    float dt = e.unscaled ? unscaledDt : scaledDt;
    if (e.delay > 0) {
      e.delay -= dt;
      if (e.delay > kTimeEpsilon) continue;
      // With a delay of 0.25 and frames of 0.1, the third frame leaves -0.05, so the tween moves
      // by 0.05 in that frame.
      dt = -e.delay;  // the part of the frame after the delay counts
      e.delay = 0;
    }
    if (!e.started) {
      // Taken after the delay, so changes made to the property while waiting are respected.
      TakeStartValue(e);
      e.started = true;
    }
    e.elapsed += dt;
    // A zero duration is done at once, which also keeps the division below away from zero.
    bool legDone = e.elapsed >= e.duration - kTimeEpsilon;
    float t = legDone ? 1.0f : e.elapsed / e.duration;
    float eased = e.kind == Kind::Delay ? t : e.curve ? e.curve->Evaluate(t) : Easing::Evaluate(e.ease, t);
    Apply(e, eased);
    // The update callback may have cancelled this very tween, and then its completion must not
    // run.
    if (e.state != State::Live || !legDone) continue;
    if (e.pingPongLegs != 0) {
      // One round trip starts with 2 legs: the first end leaves 1 and turns, the second leaves 0
      // and completes. An endless loop stays at -1.
      if (e.pingPongLegs > 0) --e.pingPongLegs;
      if (e.pingPongLegs != 0) {
        e.backwards = !e.backwards;
        // At most one turn per frame, so a zero-length ping-pong cannot spin.
        e.elapsed = std::clamp(e.elapsed - e.duration, 0.0f, e.duration);
        continue;
      }
    }
    // Moved out and killed before the call, so the callback sees this tween as ended and can start
    // another on the same object.
    auto done = std::move(e.onComplete);
    Kill(i);
    if (done) done();
  }
  updating_ = false;
  // Must follow the loop: slots killed during the pass become reusable only now.
  Sweep();
}

}  // namespace Platform
