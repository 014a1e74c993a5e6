#pragma once
// Where a lifted control came from. The tutorials and the help mode lift controls out of their
// screen to draw them above a dimming layer, then put each one back under its old parent at its
// old place in the drawing order.
#include <vector>

class UJellyAnimator;

namespace Platform {
class GameObject;
}

struct HierarchyRestorationData {
  Platform::GameObject* child = nullptr;
  Platform::GameObject* parent = nullptr;
  UJellyAnimator* animator = nullptr;  // added for the lift and removed on the way back, or none
  int index = 0;                       // sibling position under `parent`
};

// Notes where `child` is now. Record every control before moving any: moving one out shifts the
// sibling positions of those after it.
HierarchyRestorationData RecordHierarchy(Platform::GameObject* child);
// Moves every recorded child under `to`, in record order, keeping its place on screen.
void LiftRecorded(const std::vector<HierarchyRestorationData>& records, Platform::GameObject* to);
// Moves every recorded child back under its parent (keeping its place on screen), then restores
// the sibling positions, lowest first, so that each lands exactly where it was.
void RestoreHierarchy(const std::vector<HierarchyRestorationData>& records);
