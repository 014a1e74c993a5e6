/*
 * Answers hit tests from the element's rectangle alone, ignoring `raycastTarget` and alpha.
 */
#include "platform/Graphic.h"

#include "platform/GameObject.h"

namespace Platform {

bool Graphic::HitTest(Vec2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

}  // namespace Platform
