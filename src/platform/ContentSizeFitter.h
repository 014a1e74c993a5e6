#pragma once
// Resizes its own rectangle to the size its content asks for (text preferred size, the size a
// layout group needs), per axis.
#include <array>

#include "platform/Component.h"
#include "platform/LayoutSettings.h"
#include "platform/LayoutSource.h"

namespace Platform {

class ContentSizeFitter : public Component, public LayoutSettings {
 public:
  // Leave that side's size alone, or size it to the content's minimum or preferred size.
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Applies the fit on one axis; run by LayoutRebuilder.
  void SetLayout(Axis axis);
  // Whether a fit mode changed since the last layout.
  bool LayoutSettingsChanged() override { return settings_.Changed({horizontalFit, verticalFit}); }

 protected:
  void OnCreate() override;

 private:
  SettingsMemo<std::array<FitMode, 2>> settings_;
  float applied_[2] = {-1, -1};  // size last set per axis; the frame's pass skips it unchanged
};

}  // namespace Platform
