/*
 * Connects a row's button to the row's callbacks once, at start. The handlers look up the
 * callback, index and data at click time, so a row can be given new ones without adding handlers
 * again.
 */
#include "shell/ClickableListItem.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "shell/ListItemButton.h"

namespace Tessary {

Platform::Button* ClickableListItem::UIButton() {
  // A button that is found is remembered; a failed lookup is repeated on the next call.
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
  // Only a ListItemButton reports refused clicks; with another kind of button, OnLockedItemClicked
  // is not called from here.
  if (auto* lockable = dynamic_cast<ListItemButton*>(button))
    lockable->onRefusedClick.Add([weak] {
      auto* self = weak.Get();
      if (self && self->OnLockedItemClicked) self->OnLockedItemClicked(self->Index, self->Data);
    });
}

void ClickableListItem::Click() {
  if (OnListItemClicked) OnListItemClicked(Index, Data);
}

}  // namespace Tessary
