/*
 * Fills a pack's item and takes one row from the pool for each of its categories, passing their
 * taps on to the pack's own callbacks. Setup returns no rows, so those of an earlier run have to
 * go back to the pool first.
 */
#include "shell/PackItemUI.h"

#include "board/ObjectPool.h"
#include "game/PackInfo.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Text.h"
#include "shell/CategoryItemUI.h"

namespace Tessary {

void PackItemUI::Setup(PackInfo& packInfo, ObjectPool& categoryItemPool, bool isPackLocked, bool isPackCompleted,
                       int nextCategoryIndex) {
  if (displayNameText) displayNameText->SetText(packInfo.packName);
  if (subNameText) subNameText->SetText(packInfo.subName);
  Platform::GameObject* container = categoryListContainer ? categoryListContainer : gameObject();
  auto weak = WeakAs<PackItemUI>();
  for (int c = 0; c < int(packInfo.categoryInfos.size()); ++c) {
    auto* item = categoryItemPool.GetObject<CategoryItemUI>(container);
    if (!item) continue;
    bool locked, completed;
    // The pack's own state overrides the index. Otherwise, with nextCategoryIndex 2, rows 0 and 1
    // are completed, row 2 is open and row 3 onwards is locked.
    if (isPackLocked) {
      locked = true;
      completed = isPackCompleted;
    } else if (isPackCompleted) {
      locked = false;
      completed = true;
    } else {
      locked = c > nextCategoryIndex;
      completed = c < nextCategoryIndex;
    }
    item->Setup(packInfo, packInfo.categoryInfos[size_t(c)], locked, completed);
    item->Index = c;
    item->Data = &packInfo;
    item->OnListItemClicked = [weak](int index, const std::any& data) {
      auto* self = weak.Get();
      // The cast matches the exact type PackInfo*; anything else gives null and the tap is
      // ignored.
      auto* const* pack = std::any_cast<PackInfo*>(&data);
      if (self && pack && *pack && self->OnCategorySelected) self->OnCategorySelected(**pack, index);
    };
    item->OnLockedItemClicked = [weak](int, const std::any&) {
      auto* self = weak.Get();
      if (self && self->OnLockedCategoryTapped) self->OnLockedCategoryTapped();
    };
  }
  for (auto* graphic : coloredGraphics)
    if (graphic) graphic->SetColor(packInfo.lineColor);
}

}  // namespace Tessary
