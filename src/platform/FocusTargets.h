#pragma once
// Which controls the keyboard can reach and how focus moves between them. A control is the
// handler a tap on its object would reach: an interactable Button, or a KeyActivated control.
// It is reachable when it is active, visible and not covered: a tap at its centre would land on
// it (or, inside a scroll view that has it scrolled away, the scroll view itself is uncovered).
#include <vector>

#include "platform/Math.h"

namespace Platform {

class Component;
class EventSystem;
class GameObject;

enum class FocusMove { Next, Previous, Up, Down, Left, Right };

// The control on `object` that taps reach, when it is one the keyboard can focus; else null.
Component* FocusableOn(const GameObject& object);
// Whether `control` is focusable and reachable now.
bool Reachable(const EventSystem& events, Component& control);
// The reachable controls under `layer`, in reading order (rows top to bottom, each row left to
// right; a scroll view's items together, where the list shows, in their own reading order).
void CollectFocusTargets(const EventSystem& events, GameObject& layer, std::vector<Component*>& out);
// Whether `layer` has a reachable control (stops at the first).
bool HasFocusTarget(const EventSystem& events, GameObject& layer);
// Where focus goes from `from` (null: nothing focused yet) among `targets` (in reading order):
// Next and Previous step through the order and wrap; the arrows pick the nearest control in that
// direction and stay put when there is none. Null only when `targets` is empty.
Component* MoveFocus(const std::vector<Component*>& targets, Component* from, FocusMove move);
// An object's axis-aligned bounds in screen space (canvas units, y up).
Rect ScreenBounds(const GameObject& object);

}  // namespace Platform
