/*
 * Converts one rectangle's pivot into another's local space by way of screen coordinates; the
 * pointer form logs a warning and returns a zero vector when either is missing.
 */
#include "board/Utilities.h"

#include "platform/Log.h"

namespace Tessary {

Platform::Vec2 Utilities::SwitchToRect(const Platform::RectTransform& from, const Platform::RectTransform& to) {
  Platform::Vec2 screen = from.LocalToScreen({0, 0});
  return to.ScreenToLocal(screen);
}

Platform::Vec2 Utilities::SwitchToRect(const Platform::RectTransform* from, const Platform::RectTransform* to) {
  if (!from || !to) {
    Platform::Log::Warning("[Utilities] SwitchToRect: missing rectangle");
    return {};
  }
  return SwitchToRect(*from, *to);
}

}  // namespace Tessary
