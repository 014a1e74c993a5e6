#pragma once
// Clips the drawing and the raycasts of its children to its rectangle.
#include "platform/Component.h"

namespace Platform {

class Mask : public Component {
 public:
  bool showMaskGraphic = true;  // whether the mask object's own graphic is drawn
};

}  // namespace Platform
