#pragma once
// A list row that reports clicks on its button with its index and data.
#include <any>
#include <functional>

#include "board/RectComponent.h"

namespace Platform {
class Button;
}

namespace Tessary {

class ClickableListItem : public RectComponent {
 public:
  Platform::Button* uiButton = nullptr;  // looked up on the item when not set
  int Index = 0;
  std::any Data;
  // Replaced (not added to) each time the row is set up again.
  std::function<void(int index, const std::any& data)> OnListItemClicked;
  // A tap while the row is locked (its button is a ListItemButton switched off); replaced
  // like the click.
  std::function<void(int index, const std::any& data)> OnLockedItemClicked;

  // The item's button, looked up when not set; null when there is none.
  Platform::Button* UIButton();
  void Click();

 protected:
  void OnStart() override;
};

}  // namespace Tessary
