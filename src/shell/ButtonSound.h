#pragma once
// Gives the button on its object a click sound.
#include <string>

#include "platform/Component.h"

namespace Fernwick {

class ButtonSound : public Platform::Component {
 public:
  std::string soundId;
  // Quiet when the click's own action plays a sound effect (a popup opening, a level starting):
  // that sound answers the tap alone.
  bool givesWayToActionSound = false;

 protected:
  void OnCreate() override;
};

}  // namespace Fernwick
