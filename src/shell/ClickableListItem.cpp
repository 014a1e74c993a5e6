#include "shell/ClickableListItem.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Tessary {

Platform::Button* ClickableListItem::UIButton() {
  if (!uiButton) uiButton = gameObject()->GetComponentInChildren<Platform::Button>(true);
  return uiButton;
}

void ClickableListItem::OnStart() {
  auto* button = UIButton();
  if (!button) {
    Platform::Log::Error("[ClickableListItem] The list item " + gameObject()->name() + " has no button");
    return;
  }
  auto weak = WeakAs<ClickableListItem>();
  button->onClick.Add([weak] {
    if (auto* self = weak.Get()) self->Click();
  });
}

void ClickableListItem::Click() {
  if (OnListItemClicked) OnListItemClicked(Index, Data);
}

}  // namespace Tessary
