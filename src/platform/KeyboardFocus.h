#pragma once
// Moves a focus over the controls of the topmost layer with the keyboard and presses the focused
// one: Tab and Shift+Tab step through them in reading order, the arrows go to the nearest one in
// their direction, Return and space press it the way a tap would (held for `pressSeconds`, so it
// shows its press). A ring is drawn around the focused control from the first of those keys on;
// a tap or a typed letter puts it away until the next. A control inside a scroll view is
// scrolled into view when it takes focus; one that goes (hidden, disabled, covered, its layer
// left) hands focus on while the ring shows: to the control last focused in the layer now on
// top (where a closed popup was opened from), else to that layer's first.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/FocusTargets.h"
#include "platform/PointerHandler.h"
#include "platform/Scene.h"
#include "platform/StaticInstance.h"
#include "platform/Weak.h"

namespace Platform {

class EventSystem;

class KeyboardFocus : public Component, public StaticInstance<KeyboardFocus> {
 public:
  // The pointer id of the keyboard's presses (no mouse or finger has it).
  static constexpr int kPointerId = -1;

  // Fills in the layers that may hold focus, topmost first (an open popup before the screen
  // under it); focus is in the first with a reachable control.
  std::function<void(std::vector<GameObject*>& layers)> layers;
  // Shown over the focused control while the ring is on: a child of this object, which should
  // fill the canvas and draw above everything; placed and sized to the control's bounds plus
  // `ringPadding`.
  GameObject* ring = nullptr;
  float ringPadding = 12;     // canvas units around the control
  float pressSeconds = 0.1f;  // how long a key press holds the control down
  // Room kept between a control scrolled into view and the edge of its list.
  float scrollMargin = 24;

  Component* Focused() const { return focus_.Get(); }  // the focused control, or null
  bool RingShown() const { return shown_; }            // the ring is on (a key was used last)
  // Whether `key` presses the focused control (Return and space while the ring shows): other
  // keyboard listeners leave such a key alone.
  bool TakesKey(const std::string& key) const;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnKey(const std::string& key);
  void OnText(const std::string& text);
  // Runs after layout each frame: ends a held press, keeps focus valid, places the ring.
  void AfterLayout();
  // Asks for the layers as they are now.
  void RefreshLayers();
  // The topmost layer with a reachable control (its controls in `targets_`), or null.
  GameObject* CurrentLayer();
  void Move(FocusMove move);
  void Focus(Component* control);
  void Press();
  // Lets go of a held press; `click` when it ends as a tap would (not when cut short).
  void FinishPress(bool click);
  void ScrollIntoView(GameObject& object);
  void PlaceRing();
  // The control last focused in `layer`, if it is still there.
  Component* Remembered(const GameObject* layer) const;
  void Remember();

  EventSystem* events_ = nullptr;
  HandlerId keyHook_ = 0, textHook_ = 0;
  Scene::HookId layoutHook_ = 0;
  Weak<Component> focus_;
  Weak<GameObject> layer_;
  bool shown_ = false;
  Weak<Component> pressed_;
  PointerEventData pressData_;
  double releaseAt_ = 0;
  std::vector<std::pair<Weak<GameObject>, Weak<Component>>> remembered_;
  std::vector<GameObject*> layers_;
  std::vector<Component*> targets_;
};

}  // namespace Platform
