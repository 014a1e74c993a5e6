#pragma once
// Gives the button on its object a click sound.
#include <string>

#include "platform/Component.h"

namespace Fernwick {

class ButtonSound : public Platform::Component {
 public:
  std::string soundId;

 protected:
  void OnCreate() override;
};

}  // namespace Fernwick
