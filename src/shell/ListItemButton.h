#pragma once
// A list row's button that also reports taps while it is switched off, so a locked row can say
// why nothing happens.
#include "platform/Button.h"
#include "platform/Event.h"

namespace Tessary {

class ListItemButton : public Platform::Button {
 public:
  // A tap on the row while its own interactable flag is off (and nothing above blocks it).
  Platform::Event<> onRefusedClick;

  void OnPointerClick(Platform::PointerEventData& data) override;
};

}  // namespace Tessary
