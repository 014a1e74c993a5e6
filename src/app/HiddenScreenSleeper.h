#pragma once
// Screens stay active while hidden (transparent, not interactable). A list screen's long scroll
// content then still takes part in layout every frame for nothing; this switches the given
// subtree off while its screen is hidden and on again as soon as the screen starts to show.
#include "platform/Component.h"

namespace Platform {
class GameObject;
}

namespace Quill {

class HiddenScreenSleeper : public Platform::Component {
 public:
  Platform::GameObject* sleeper = nullptr;

 protected:
  void OnUpdate(float dt) override;
};

}  // namespace Quill
