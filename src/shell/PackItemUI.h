#pragma once
// One pack in the pack list, holding a row per category.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace Platform {
class GameObject;
class Graphic;
class Text;
}  // namespace Platform

namespace Tessary {

class ObjectPool;
class PackInfo;

class PackItemUI : public Platform::Component {
 public:
  Platform::Text* displayNameText = nullptr;
  Platform::Text* subNameText = nullptr;
  Platform::GameObject* categoryListContainer = nullptr;
  std::vector<Platform::Graphic*> coloredGraphics;  // tinted with the pack's line colour
  // Replaced each time the item is set up again.
  std::function<void(PackInfo& packInfo, int categoryIndex)> OnCategorySelected;
  // A tap on a locked category row.
  std::function<void()> OnLockedCategoryTapped;

  void Setup(PackInfo& packInfo, ObjectPool& categoryItemPool, bool isPackLocked, bool isPackCompleted,
             int nextCategoryIndex);
};

}  // namespace Tessary
