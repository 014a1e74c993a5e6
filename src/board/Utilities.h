#pragma once
// Small conversions the game uses to fly things from one element to another.
#include "platform/Math.h"
#include "platform/RectTransform.h"

namespace Tessary {

struct Utilities {
  // `from`'s pivot as a local point of `to` (relative to its pivot). The interface is drawn
  // straight over the screen, so world and screen points coincide.
  static Platform::Vec2 SwitchToRect(const Platform::RectTransform& from, const Platform::RectTransform& to);
  static Platform::Vec2 SwitchToRect(const Platform::RectTransform* from, const Platform::RectTransform* to);
};

}  // namespace Tessary
