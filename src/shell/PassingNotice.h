#pragma once
// A short line that fades in, stays a moment and fades away on its own (a locked level says
// what to finish first). Put it on an object with a fade group; `label` shows the text.
#include <string>

#include "platform/Component.h"

namespace Platform {
class Text;
}

namespace Tessary {

class PassingNotice : public Platform::Component {
 public:
  Platform::Text* label = nullptr;
  float fadeDuration = 0.2f;
  float showFor = 2.0f;  // fully shown, between the fades

  // Shows `text` from now on for `showFor` seconds (a new line restarts the time).
  void Show(const std::string& text);
  // Gone at once (the screen it speaks about is left).
  void HideNow();
  bool Showing() const;
};

}  // namespace Tessary
