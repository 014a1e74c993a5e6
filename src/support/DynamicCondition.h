#pragma once
// Conditions that gate an animator, set up with the scene.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Weak.h"

enum class DynamicConditionType : int { None = 0, ObjectActive = 1 };

struct DynamicCondition {
  std::string id;  // designer label
  bool inverse = false;
  // Once met, stays met (kept in `hasSucceeded` of the condition stored in the list).
  bool succeedOnce = false;
  DynamicConditionType type = DynamicConditionType::None;
  Platform::Weak<Platform::GameObject> targetSceneObject;
  bool hasSucceeded = false;

  bool IsConditionMet();
};

namespace DynamicConditionsUtility {
// Checks in order and stops at the first condition not met; an empty list is met.
bool AreConditionsMet(std::vector<DynamicCondition>& conditions);
}  // namespace DynamicConditionsUtility
