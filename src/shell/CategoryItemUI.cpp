/*
 * Fills a category row from its pack and category data, treating each widget as optional. Setup
 * writes both states of every icon, so a row can be set up again without keeping its earlier look.
 */
#include "shell/CategoryItemUI.h"

#include "game/PackInfo.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Text.h"

namespace Tessary {

std::string CategoryItemUI::LevelRangeCaption(const CategoryInfo& categoryInfo) {
  const auto& levels = categoryInfo.LevelDatas;
  // Only the first and last levels are read, so these are the ones checked for null.
  if (levels.empty() || !levels.front() || !levels.back()) return "THERE ARE NO LEVELS IN THIS CATEGORY!";
  // The range relies on the list being in level order; a single level numbered 5 gives "Levels 5 -
  // 5".
  return "Levels " + std::to_string(levels.front()->GameLevelNumber) + " - " +
         std::to_string(levels.back()->GameLevelNumber);
}

void CategoryItemUI::Setup(const PackInfo& packInfo, const CategoryInfo& categoryInfo, bool isCategoryLocked,
                           bool isCategoryCompleted) {
  if (categoryNameText) categoryNameText->SetText(categoryInfo.displayName);
  if (numberOfLevelsText) numberOfLevelsText->SetText(LevelRangeCaption(categoryInfo));
  // Play shows only when the category is neither locked nor completed; the other two icons follow
  // their own flags independently.
  if (playIcon) playIcon->SetActive(!isCategoryLocked && !isCategoryCompleted);
  if (lockedIcon) lockedIcon->SetActive(isCategoryLocked);
  if (completedIcon) completedIcon->SetActive(isCategoryCompleted);
  if (lockedVeil) lockedVeil->SetActive(isCategoryLocked);
  if (auto* button = UIButton()) button->SetInteractable(!isCategoryLocked);
  for (auto* graphic : coloredGraphics)
    if (graphic) graphic->SetColor(packInfo.lineColor);
}

}  // namespace Tessary
