#pragma once
// One letter on the wheel. Its place on the wheel is its anchored position in the wheel's
// rectangle.
#include "board/RectComponent.h"

namespace Platform {
class Text;
class Image;
class GameObject;
}  // namespace Platform

namespace Tessary {

class LetterUI : public RectComponent {
 public:
  Platform::Text* letterText = nullptr;               // the label object is named "LetterText"
  Platform::Image* selectedIndicator = nullptr;       // shown behind a selected letter
  Platform::GameObject* selectedParticles = nullptr;  // shown on the last selected letter only
};

}  // namespace Tessary
