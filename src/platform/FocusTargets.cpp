#include "platform/FocusTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/KeyActivated.h"
#include "platform/PointerHandler.h"
#include "platform/ScrollView.h"

namespace Platform {
namespace {

// Below this a faded control counts as gone: the player cannot see what Enter would press.
constexpr float kVisibleAlpha = 0.05f;

// The handler a press on `object` goes to, as the event system picks it: the nearest usable
// pointer handler on the object or above it.
Component* TapHandler(const GameObject* from) {
  for (const GameObject* o = from; o; o = o->parent())
    for (const auto& c : o->components())
      if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
  return nullptr;
}

Vec2 Centre(const GameObject& object) { return ScreenBounds(object).Center(); }

void Collect(const EventSystem& events, GameObject& object, std::vector<Component*>& out) {
  if (!object.activeInHierarchy()) return;
  if (Component* c = FocusableOn(object); c && Reachable(events, *c)) out.push_back(c);
  for (GameObject* child : object.children()) Collect(events, *child, out);
}

bool AnyReachable(const EventSystem& events, GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  if (Component* c = FocusableOn(object); c && Reachable(events, *c)) return true;
  return std::any_of(object.children().begin(), object.children().end(),
                     [&](GameObject* child) { return AnyReachable(events, *child); });
}

// Two controls share a row when their centres are nearer in height than half the smaller one.
bool SameRow(const Rect& a, const Rect& b) {
  return std::fabs(a.Center().y - b.Center().y) < std::min(a.height, b.height) * 0.5f;
}

struct Placed {
  Component* control;
  ScrollView* list;  // the scroll view it is in, or null
  Rect block;        // where it is read: its list's viewport, or its own bounds
  Rect own;
};

// Rows top to bottom (screen y grows upwards), each row left to right, by the bounds `by`.
void ReadingOrder(std::vector<Placed>::iterator begin, std::vector<Placed>::iterator end, Rect Placed::*by) {
  std::stable_sort(begin, end,
                   [by](const Placed& a, const Placed& b) { return (a.*by).Center().y > (b.*by).Center().y; });
  for (auto row = begin; row != end;) {
    Rect first = (*row).*by;
    auto rowEnd = std::find_if(row + 1, end, [&](const Placed& p) { return !SameRow(first, p.*by); });
    std::stable_sort(row, rowEnd,
                     [by](const Placed& a, const Placed& b) { return (a.*by).Center().x < (b.*by).Center().x; });
    row = rowEnd;
  }
}

// How far `to` lies from `from` in direction `move`; infinity when it does not lie that way.
// Straying sideways counts double, so the control straight ahead wins over a nearer one off
// to the side.
float DirectionalDistance(Vec2 from, Vec2 to, FocusMove move) {
  Vec2 d = to - from;
  float ahead = 0, aside = 0;
  switch (move) {
    case FocusMove::Up:
      ahead = d.y;
      aside = d.x;
      break;
    case FocusMove::Down:
      ahead = -d.y;
      aside = d.x;
      break;
    case FocusMove::Right:
      ahead = d.x;
      aside = d.y;
      break;
    case FocusMove::Left:
      ahead = -d.x;
      aside = d.y;
      break;
    default:
      return std::numeric_limits<float>::infinity();
  }
  if (ahead < 1.0f) return std::numeric_limits<float>::infinity();
  return ahead + 2.0f * std::fabs(aside);
}

}  // namespace

Rect ScreenBounds(const GameObject& object) {
  Vec2 corners[4];
  object.rect().WorldCorners(corners);
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Component* FocusableOn(const GameObject& object) {
  for (const auto& c : object.components()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !dynamic_cast<PointerHandler*>(c.get())) continue;
    // The first handler is the one taps reach; only it may take focus.
    if (auto* button = dynamic_cast<Button*>(c.get())) return button->IsInteractable() ? button : nullptr;
    if (dynamic_cast<KeyActivated*>(c.get())) return FadeGroup::EffectiveInteractable(&object) ? c.get() : nullptr;
    return nullptr;
  }
  return nullptr;
}

bool Reachable(const EventSystem& events, Component& control) {
  GameObject* object = control.gameObject();
  if (!object || control.IsDestroyed() || !object->activeInHierarchy() || FocusableOn(*object) != &control)
    return false;
  if (FadeGroup::EffectiveAlpha(object) < kVisibleAlpha) return false;
  Rect bounds = ScreenBounds(*object);
  if (bounds.width <= 0 || bounds.height <= 0) return false;
  ScrollView* scroll = ScrollView::Enclosing(object);
  if (scroll && !scroll->Shows(*object)) {
    // Scrolled away: reachable when the list itself is, since focusing it scrolls it in.
    GameObject* viewport = scroll->ViewportObject();
    GameObject* hit = events.RaycastTop(Centre(*viewport));
    return hit && hit->IsChildOf(scroll->gameObject());
  }
  return TapHandler(events.RaycastTop(bounds.Center())) == &control;
}

void CollectFocusTargets(const EventSystem& events, GameObject& layer, std::vector<Component*>& out) {
  out.clear();
  Collect(events, layer, out);
  std::vector<Placed> placed;
  placed.reserve(out.size());
  for (Component* c : out) {
    GameObject* object = c->gameObject();
    ScrollView* list = ScrollView::Enclosing(object);
    Rect own = ScreenBounds(*object);
    placed.push_back({c, list, list ? ScreenBounds(*list->ViewportObject()) : own, own});
  }
  // A list is read where it shows, as one block, and its items in their own order within it.
  ReadingOrder(placed.begin(), placed.end(), &Placed::block);
  for (auto run = placed.begin(); run != placed.end();) {
    auto end = std::find_if(run, placed.end(), [&](const Placed& p) { return p.list != run->list; });
    if (run->list) ReadingOrder(run, end, &Placed::own);
    run = end;
  }
  for (std::size_t i = 0; i < placed.size(); ++i) out[i] = placed[i].control;
}

bool HasFocusTarget(const EventSystem& events, GameObject& layer) { return AnyReachable(events, layer); }

Component* MoveFocus(const std::vector<Component*>& targets, Component* from, FocusMove move) {
  if (targets.empty()) return nullptr;
  auto at = std::find(targets.begin(), targets.end(), from);
  if (at == targets.end()) return move == FocusMove::Previous ? targets.back() : targets.front();
  auto index = std::size_t(at - targets.begin());
  if (move == FocusMove::Next) return targets[(index + 1) % targets.size()];
  if (move == FocusMove::Previous) return targets[(index + targets.size() - 1) % targets.size()];
  Vec2 origin = Centre(*from->gameObject());
  Component* best = from;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (Component* c : targets) {
    float d = DirectionalDistance(origin, Centre(*c->gameObject()), move);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

}  // namespace Platform
