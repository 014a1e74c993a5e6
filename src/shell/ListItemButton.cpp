#include "shell/ListItemButton.h"

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"

namespace Tessary {

void ListItemButton::OnPointerClick(Platform::PointerEventData& data) {
  // A screen fading out switches its groups off: those taps are nobody's.
  if (!interactable && IsActiveAndEnabled() && Platform::FadeGroup::EffectiveInteractable(gameObject())) {
    onRefusedClick.Raise();
    return;
  }
  Button::OnPointerClick(data);
}

}  // namespace Tessary
