#pragma once
// One control the help mode explains: the id the game asks for, the control lifted above the
// dimming layer, its explanation, and whether it glows and wobbles while help is on.
#include <string>

namespace Platform {
class GameObject;
}

struct HelpTooltip {
  std::string id;                         // "hint", "multi-hint", "pick", ...
  Platform::GameObject* trans = nullptr;  // the control
  std::string tooltip;                    // shown when it is tapped
  bool shouldGlow = false;
  bool shouldJelly = false;
};
