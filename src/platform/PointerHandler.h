#pragma once
// The pointer notices the event system sends to UI components. A component takes part by also
// deriving from PointerHandler (multiple inheritance) and overriding what it needs.
#include "platform/Math.h"

namespace Platform {

class GameObject;

// One pointer (mouse or finger) as a handler sees it. Positions are screen points: canvas
// units, origin bottom-left, y up (the same space as RectTransform world positions).
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;                   // where the pointer is now
  Vec2 delta;                      // movement since the previous notice of this pointer
  Vec2 pressPosition;              // where the current press began
  GameObject* pressed = nullptr;   // object whose handler took the press (null once given up)
  GameObject* dragged = nullptr;   // object whose handler takes the drag, if one started
  GameObject* hit = nullptr;       // topmost raycast hit under `position` (null over nothing)
  GameObject* pressHit = nullptr;  // topmost raycast hit where the press began
  bool dragging = false;           // the pointer moved past the drag threshold during this press
  Vec2 scrollDelta;                // wheel lines for OnScroll (y > 0 = up)
  int touchCount = 0;              // pointers down when the notice was sent (the releasing one included)

  int TouchCount() const { return touchCount; }
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  virtual void OnPointerDown(PointerEventData& data) {}
  // Sent to the handler that took the press, wherever the pointer is released.
  virtual void OnPointerUp(PointerEventData& data) {}
  // Sent on release when the pointer is still over the handler that took the press and the
  // press was not turned into a drag of another handler.
  virtual void OnPointerClick(PointerEventData& data) {}
  virtual void OnBeginDrag(PointerEventData& data) {}
  virtual void OnDrag(PointerEventData& data) {}
  virtual void OnEndDrag(PointerEventData& data) {}
  virtual void OnPointerEnter(PointerEventData& data) {}
  virtual void OnPointerExit(PointerEventData& data) {}
  // Mouse wheel; return true when consumed, false to let an enclosing handler have it.
  virtual bool OnScroll(PointerEventData& data) { return false; }

  // Whether a drag that starts on this handler stays with it. Handlers that only want presses
  // and clicks (buttons) return false, so a drag starting on them goes to the nearest enclosing
  // handler that does take drags (the scroll view around a list of buttons); the press is then
  // cancelled (OnPointerUp, no click).
  virtual bool HandlesDrag() const { return true; }
};

}  // namespace Platform
