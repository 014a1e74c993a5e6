#pragma once
// Base of the game's UI components: gives quick access to the component's own UI rectangle.
#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace Tessary {

class RectComponent : public Platform::Component {
 public:
  Platform::RectTransform& RectT() const { return rectTransform(); }
};

}  // namespace Tessary
