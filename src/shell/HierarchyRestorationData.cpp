#include "shell/HierarchyRestorationData.h"

#include <algorithm>

#include "platform/GameObject.h"

HierarchyRestorationData RecordHierarchy(Platform::GameObject* child) {
  HierarchyRestorationData record;
  record.child = child;
  if (child) {
    record.parent = child->parent();
    record.index = child->SiblingIndex();
  }
  return record;
}

void LiftRecorded(const std::vector<HierarchyRestorationData>& records, Platform::GameObject* to) {
  if (!to) return;
  for (const auto& r : records)
    if (r.child) r.child->SetParent(to, true);
}

void RestoreHierarchy(const std::vector<HierarchyRestorationData>& records) {
  for (const auto& r : records)
    if (r.child && r.parent) r.child->SetParent(r.parent, true);
  // Inserting the lowest positions first keeps every earlier one in place; in any other order a
  // later insert can push an already restored control one place down.
  std::vector<const HierarchyRestorationData*> byIndex;
  for (const auto& r : records)
    if (r.child && r.parent) byIndex.push_back(&r);
  std::stable_sort(byIndex.begin(), byIndex.end(), [](auto* a, auto* b) { return a->index < b->index; });
  for (const auto* r : byIndex) r->child->SetSiblingIndex(r->index);
}
