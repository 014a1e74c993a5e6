#pragma once
// Sizes of the wheel and its letters for one letter count.

namespace Tessary {

struct ScaleInfo {
  int letterCount = 0;
  float letterScale = 1.0f;           // uniform scale of each letter object
  float rectSize = 0.0f;              // width and height of the wheel's own rectangle
  float wheelSize = 0.0f;             // width and height of the disc
  float wheelGlowSize = 0.0f;         // width and height of the glow behind the disc
  float selectionThreshold = 105.0f;  // hit radius of a letter, in the wheel's local units
};

}  // namespace Tessary
