/*
 * Evaluates a condition against the live scene and folds a list of them into one yes or no.
 */
#include "support/DynamicCondition.h"

#include "platform/Log.h"

bool DynamicCondition::IsConditionMet() {
  if (succeedOnce && hasSucceeded) return true;
  bool raw = true;
  if (type == DynamicConditionType::ObjectActive) {
    // A target that is missing or gone is not active.
    Platform::GameObject* target = targetSceneObject.Get();
    if (!target) Platform::Log::Warning("[DynamicCondition]: Error! Condition '" + id + "' has no target object!");
    raw = target && !target->IsDestroyed() && target->activeInHierarchy();
  }
  // With inverse set, a missing or destroyed target gives true and type None gives false.
  bool result = inverse ? !raw : raw;
  if (result) hasSucceeded = true;
  return result;
}

namespace DynamicConditionsUtility {

bool AreConditionsMet(std::vector<DynamicCondition>& conditions) {
  // Taken by reference so that hasSucceeded is kept in the caller's list.
  for (DynamicCondition& condition : conditions)
    if (!condition.IsConditionMet()) return false;
  return true;
}

}  // namespace DynamicConditionsUtility
