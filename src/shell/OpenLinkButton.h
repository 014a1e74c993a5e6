#pragma once
// Makes the button on its object open a configured address in the system's browser.
#include <string>

#include "platform/Component.h"

namespace Fernwick {

class OpenLinkButton : public Platform::Component {
 public:
  std::string url;

 protected:
  void OnStart() override;
};

}  // namespace Fernwick
