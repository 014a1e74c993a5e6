/*
 * Turns key events into focus moves and simulated taps while the component is enabled. OnKey leads
 * either to Move, which picks a control from the current layer's targets, or to Press, which sends
 * the pointer-down and leaves the release to a later frame. AfterLayout runs each frame once
 * positions are final: it ends a due press, replaces a focus that is no longer valid and places
 * the ring. Focus, layer and held control are weak references, since each can be destroyed between
 * frames; `layers_` and `targets_` are working lists refilled when needed.
 */
#include "platform/KeyboardFocus.h"

#include <algorithm>
#include <cctype>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/KeyActivated.h"
#include "platform/ScrollView.h"

namespace Platform {
namespace {

// After the layout pass (and the scalers that follow it), so the ring sits where things are drawn.
constexpr int kAfterLayoutOrder = 2000;

// A null control is never contained, so callers can pass an expired focus straight in.
bool Contains(const std::vector<Component*>& list, const Component* c) {
  return c && std::find(list.begin(), list.end(), c) != list.end();
}

bool IsPressKey(const std::string& key) { return key == "Return" || key == "KP_Enter" || key == "space"; }

bool MoveOf(const std::string& key, FocusMove& move) {
  static const std::pair<const char*, FocusMove> kKeys[] = {
      {"Tab", FocusMove::Next},  {"Shift+Tab", FocusMove::Previous}, {"Up", FocusMove::Up},
      {"Down", FocusMove::Down}, {"Left", FocusMove::Left},          {"Right", FocusMove::Right}};
  for (const auto& [name, m] : kKeys)
    if (key == name) {
      move = m;
      return true;
    }
  return false;
}

}  // namespace

void KeyboardFocus::OnCreate() {
  TakeInstance();
  layoutHook_ = scene().AddHook(
      FramePhase::Layout, [this](float) { AfterLayout(); }, kAfterLayoutOrder);
}

void KeyboardFocus::OnDestroy() {
  FinishPress(false);
  if (layoutHook_) scene().RemoveHook(layoutHook_);
  layoutHook_ = 0;
  ReleaseInstance();
}

void KeyboardFocus::OnEnable() {
  events_ = &scene().Service<EventSystem>();
  keyHook_ = events_->onKey.Add([this](const std::string& key) { OnKey(key); });
  textHook_ = events_->onText.Add([this](const std::string& text) { OnText(text); });
}

void KeyboardFocus::OnDisable() {
  // Must come first: the held control gets its pointer-up without a click instead of staying
  // pressed.
  FinishPress(false);
  if (events_) {
    events_->onKey.Remove(keyHook_);
    events_->onText.Remove(textHook_);
  }
  events_ = nullptr;
  shown_ = false;
  // Going with the scene, the ring (a child) may be gone already.
  if (!gameObject()->IsDestroyed()) PlaceRing();
}

bool KeyboardFocus::TakesKey(const std::string& key) const {
  Component* c = focus_.Get();
  return IsPressKey(key) && shown_ && events_ && c && Reachable(*events_, *c);
}

void KeyboardFocus::OnKey(const std::string& key) {
  FocusMove move{};
  if (MoveOf(key, move))
    Move(move);
  else if (TakesKey(key))
    Press();
}

// Only the ring goes; `focus_` is kept, so the next move key carries on from the same control. A
// typed space is not a letter, so pressing with the space key leaves the ring on.
void KeyboardFocus::OnText(const std::string& text) {
  // Letters go to the letter wheel: the keyboard is typing, not moving around.
  if (std::any_of(text.begin(), text.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
    shown_ = false;
}

void KeyboardFocus::RefreshLayers() {
  layers_.clear();
  if (layers) layers(layers_);
}

GameObject* KeyboardFocus::CurrentLayer() {
  RefreshLayers();
  for (GameObject* layer : layers_) {
    if (!layer) continue;
    CollectFocusTargets(*events_, *layer, targets_);
    if (!targets_.empty()) return layer;
  }
  // Callers read `targets_` after a null result too, so it must be empty then.
  targets_.clear();
  return nullptr;
}

void KeyboardFocus::Move(FocusMove move) {
  GameObject* layer = CurrentLayer();
  if (!layer) return;
  Component* from = focus_.Get();
  shown_ = true;
  // Stepping from the old focus makes sense only if it is still a target of the same layer.
  // Otherwise the key restores the remembered control without stepping, or moves with no starting
  // point.
  if (layer != layer_.Get() || !Contains(targets_, from)) {
    // Set before Focus, because Remember files the control under `layer_`.
    layer_ = layer->GetWeak();
    // Back in a layer left earlier: the first key finds the control that had focus there.
    if (Component* back = Remembered(layer); Contains(targets_, back)) {
      Focus(back);
      return;
    }
    from = nullptr;
  }
  Focus(MoveFocus(targets_, from, move));
}

void KeyboardFocus::Focus(Component* control) {
  focus_ = control ? control->GetWeak() : Weak<Component>();
  if (!control) return;
  Remember();
  ScrollIntoView(*control->gameObject());
}

void KeyboardFocus::Press() {
  // A second press within `pressSeconds` completes the first one as a click, so quick presses all
  // count. Focus is read afterwards because that click may have changed it.
  FinishPress(true);
  Component* c = focus_.Get();
  if (!c) return;
  // Such a control acts at once; nothing is held and no release follows.
  if (auto* key = dynamic_cast<KeyActivated*>(c)) {
    key->ActivateByKey();
    return;
  }
  auto* handler = dynamic_cast<PointerHandler*>(c);
  if (!handler) return;
  GameObject* object = c->gameObject();
  pressData_ = PointerEventData{};
  pressData_.pointerId = kPointerId;
  pressData_.position = pressData_.pressPosition = ScreenBounds(*object).Center();
  pressData_.pressed = pressData_.hit = pressData_.pressHit = object;
  // The press is recorded before the handler runs, so if the handler disables this component,
  // FinishPress finds the press and ends it.
  pressed_ = focus_;
  releaseAt_ = scene().UnscaledTime() + pressSeconds;
  handler->OnPointerDown(pressData_);
}

void KeyboardFocus::FinishPress(bool click) {
  Component* c = pressed_.Get();
  // Cleared before any handler is called, so a handler that leads back here cannot cause a second
  // pointer-up.
  pressed_.Reset();
  if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) return;
  // Needs no null check: Press sets `pressed_` only after this same cast has succeeded.
  auto* handler = dynamic_cast<PointerHandler*>(c);
  handler->OnPointerUp(pressData_);
  // As with a tap, the click needs the control still there to take it.
  if (click && FocusableOn(*c->gameObject()) == c) handler->OnPointerClick(pressData_);
}

void KeyboardFocus::AfterLayout() {
  if (!events_) return;
  if (pressed_ && scene().UnscaledTime() >= releaseAt_) FinishPress(true);
  // A finger or the mouse is in use: the ring goes until the keyboard moves focus again.
  if (events_->TouchCount() > 0) shown_ = false;
  if (shown_) {
    Component* c = focus_.Get();
    GameObject* layer = layer_.Get();
    // Focus holds only while its control exists, sits under the remembered layer and can be
    // reached.
    bool valid = c && layer && c->gameObject()->IsChildOf(layer) && Reachable(*events_, *c);
    if (valid) RefreshLayers();
    // A layer opened above (a popup) takes focus from the one below.
    for (GameObject* above : layers_) {
      // The list runs from the top down, so the walk stops at the focused layer. With {popup,
      // screen} and focus on the screen, a popup with a reachable control makes the focus invalid,
      // while one without leaves it alone.
      if (!valid || above == layer) break;
      if (above && HasFocusTarget(*events_, *above)) valid = false;
    }
    if (!valid) {
      // CurrentLayer has to run first, as it fills `targets_` for the checks below. If no layer
      // has a target, focus becomes null but `shown_` stays on, so the ring returns once a control
      // is reachable.
      GameObject* now = CurrentLayer();
      Component* next = Remembered(now);
      if (!Contains(targets_, next)) next = targets_.empty() ? nullptr : targets_.front();
      layer_ = now ? now->GetWeak() : Weak<GameObject>();
      Focus(next);
    }
  }
  PlaceRing();
}

void KeyboardFocus::ScrollIntoView(GameObject& object) {
  ScrollView* view = ScrollView::Enclosing(&object);
  if (!view) return;
  Rect shown = ScreenBounds(*view->ViewportObject());
  Rect item = ScreenBounds(object);
  // `y` is a rectangle's lower edge here and grows upwards.
  bool below = item.y<shown.y, above = item.y + item.height> shown.y + shown.height;
  if (!below && !above) return;
  // Scrolled in just far enough: to the near edge of the list, with a little room.
  float margin = below ? shown.height - item.height - scrollMargin : scrollMargin;
  // For an item 80 high in a list 600 high with a `scrollMargin` of 24, the margin is 496 when it
  // lies below and 24 when it lies above. An item too tall to leave that room would give a
  // negative value, hence the floor of 0.
  view->ScrollTo(object, std::max(0.0f, margin));
}

void KeyboardFocus::PlaceRing() {
  if (!ring) return;
  Component* c = focus_.Get();
  bool on = shown_ && c;
  if (ring->activeSelf() != on) ring->SetActive(on);
  if (!on) return;
  Rect b = ScreenBounds(*c->gameObject());
  RectTransform& r = ring->rect();
  // With both anchors in one point the size delta is the ring's whole size: a control 200 wide
  // with a padding of 12 gives 224.
  r.SetAnchorMin({0.5f, 0.5f});
  r.SetAnchorMax({0.5f, 0.5f});
  r.SetPivot({0.5f, 0.5f});
  r.SetSizeDelta({b.width + 2 * ringPadding, b.height + 2 * ringPadding});
  r.SetPosition(b.Center());
}

Component* KeyboardFocus::Remembered(const GameObject* layer) const {
  if (!layer) return nullptr;
  for (const auto& [l, c] : remembered_)
    if (l.Get() == layer) return c.Get();
  return nullptr;
}

void KeyboardFocus::Remember() {
  GameObject* layer = layer_.Get();
  // Dropping this layer's old entry along with the expired ones keeps one entry per layer and
  // stops closed popups from piling up.
  std::erase_if(remembered_, [&](const auto& entry) { return entry.first.Expired() || entry.first.Get() == layer; });
  if (layer) remembered_.emplace_back(layer->GetWeak(), focus_);
}

}  // namespace Platform
