#pragma once
// One category row in the pack list: name, level range, and a play, locked or completed icon.
#include <vector>

#include "shell/ClickableListItem.h"

namespace Platform {
class GameObject;
class Graphic;
class Text;
}  // namespace Platform

namespace Tessary {

class PackInfo;
class CategoryInfo;

class CategoryItemUI : public ClickableListItem {
 public:
  Platform::Text* categoryNameText = nullptr;
  Platform::Text* numberOfLevelsText = nullptr;
  Platform::GameObject* playIcon = nullptr;
  Platform::GameObject* lockedIcon = nullptr;
  Platform::GameObject* completedIcon = nullptr;
  // Optional: a veil over the row while the category is locked.
  Platform::GameObject* lockedVeil = nullptr;
  std::vector<Platform::Graphic*> coloredGraphics;  // tinted with the pack's line colour

  void Setup(const PackInfo& packInfo, const CategoryInfo& categoryInfo, bool isCategoryLocked,
             bool isCategoryCompleted);

  // "Levels 1 - 12", or the notice for a category without levels.
  static std::string LevelRangeCaption(const CategoryInfo& categoryInfo);
};

}  // namespace Tessary
