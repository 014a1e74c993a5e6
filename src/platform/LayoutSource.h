#pragma once
// What layout groups and content-size fitters ask of an object: its minimum, preferred and
// flexible size per axis. Text, layout groups and LayoutElement report sizes.
namespace Platform {

class GameObject;

enum class Axis { Horizontal = 0, Vertical = 1 };

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Values < 0 mean "no opinion" (another source or the default decides).
  virtual LayoutSizes GetLayoutSizes(Axis axis) = 0;
};

namespace LayoutUtility {
// Combined sizes of an object: LayoutElement values override where set; otherwise the largest
// value any source reports; preferred is never below min. Inactive objects report zeros.
LayoutSizes GetSizes(GameObject* object, Axis axis);
inline float GetPreferredSize(GameObject* object, Axis axis) { return GetSizes(object, axis).preferred; }
inline float GetMinSize(GameObject* object, Axis axis) { return GetSizes(object, axis).min; }
// Whether layout groups place the object (active, no LayoutElement with ignoreLayout).
bool TakesPartInLayout(const GameObject* object);
}  // namespace LayoutUtility

}  // namespace Platform
