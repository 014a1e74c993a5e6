#pragma once
// Shrinks its object uniformly so that it fits inside its parent's rectangle; never enlarges.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Tessary {

class ScaleToFit : public Platform::Component {
 public:
  // Recomputes the scale now (the layout pass calls it after sizes settle).
  void Fit();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Platform::Vec2 lastSize_{-1, -1};
  Platform::Vec2 lastParentSize_{-1, -1};
  unsigned long long hook_ = 0;
};

}  // namespace Tessary
