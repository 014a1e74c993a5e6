#pragma once
// Overrides the sizes an object reports to layout (values < 0 leave them to its other
// sources) or takes it out of layout altogether.
#include "platform/Component.h"
#include "platform/LayoutSource.h"

namespace Platform {

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  LayoutSizes Overrides(Axis axis) const {
    return axis == Axis::Horizontal ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                                    : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
  }
};

}  // namespace Platform
