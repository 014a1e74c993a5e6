#pragma once
// Routes platform input to the UI of one scene: raycasts, press/drag/release/click, hover,
// mouse wheel, touch count, swipe gesture, back key, keyboard and the application notices.
// Reached as scene.Service<EventSystem>(); it consumes queued input in the Input frame phase.
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/PointerHandler.h"

namespace Platform {

class GameObject;
class Scene;

enum class SwipeDirection { Left, Right, Up, Down };

class EventSystem {
 public:
  explicit EventSystem(Scene& scene);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Input from the platform (positions top-left, y down); handled in the next Input phase.
  void QueueInput(InputEvent event);
  // Handles queued input now (the frame does this; tests may call it directly).
  void ProcessQueuedInput();
  bool HasQueuedInput() const { return !queue_.empty(); }

  // Raycast of a screen point (canvas units, y up) against the active graphics that are raycast
  // targets: later siblings and children first, skipping subtrees under a fade group with
  // blocksInput off and points outside a mask or scroll view.
  GameObject* RaycastTop(Vec2 screenPoint) const;
  // Every hit at the point, in the same order, the top one first.
  std::vector<GameObject*> RaycastAll(Vec2 screenPoint) const;
  void RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& out) const;  // reuses `out`

  // Pointers currently down.
  int TouchCount() const;
  bool IsPointerDown(int pointerId) const;  // whether that pointer is pressed now
  // Last known position of a pointer (screen, y up).
  Vec2 PointerPosition(int pointerId = 0) const;

  Event<> onBack;                    // device back key / Escape
  Event<const std::string&> onKey;   // key names as in InputEvent::key
  Event<const std::string&> onText;  // typed UTF-8 text
  Event<SwipeDirection> onSwipe;     // a fast, long enough stroke of one pointer

  // Tuning, in canvas units and seconds.
  float dragThreshold = 10.0f;      // movement that turns a press into a drag
  float swipeMinDistance = 150.0f;  // shortest stroke that counts as a swipe
  float swipeMinSpeed = 700.0f;     // slowest average stroke speed that counts as a swipe
  float swipeMaxDuration = 0.6f;    // longest stroke that counts as a swipe

  // Converts a platform input position (top-left, y down) to a screen point (y up).
  static Vec2 ToScreen(Vec2 canvasTopLeft);

 private:
  struct PointerState;
  void HandleDown(const InputEvent& e);
  void HandleMove(const InputEvent& e);
  void HandleUp(const InputEvent& e);
  void HandleScroll(const InputEvent& e);
  void UpdateHover(PointerState& p);
  // Moves a pointer to `screen` and refreshes what its event data names.
  void Track(PointerState& p, Vec2 screen);
  void CancelPointers();
  PointerState& Pointer(int id);
  PointerState* FindPointer(int id);
  void Dispatch(const InputEvent& e);

  Scene& scene_;
  unsigned long long hookId_ = 0;
  std::vector<InputEvent> queue_, processing_;
  std::vector<std::unique_ptr<PointerState>> pointers_;
  mutable std::vector<GameObject*> hits_;
};

}  // namespace Platform
