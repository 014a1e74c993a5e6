#pragma once
// Overrides the sizes an object reports to layout (values < 0 leave them to its other
// sources) or takes it out of layout altogether.
#include <array>

#include "platform/Component.h"
#include "platform/LayoutSettings.h"
#include "platform/LayoutSource.h"

namespace Platform {

class LayoutElement : public Component, public LayoutSettings {
 public:
  bool ignoreLayout = false;  // groups neither place this object nor count it
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  // The sizes it sets along `axis` (each < 0 when left to the other sources).
  LayoutSizes Overrides(Axis axis) const {
    return axis == Axis::Horizontal ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                                    : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
  }
  // Whether a value changed since the last layout.
  bool LayoutSettingsChanged() override {
    return settings_.Changed(
        {float(ignoreLayout), minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight});
  }

 protected:
  void OnCreate() override;

 private:
  SettingsMemo<std::array<float, 7>> settings_;
};

}  // namespace Platform
