#include "platform/LayoutRebuilder.h"

#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Scene.h"

namespace Platform {
namespace {

bool Usable(const Component& c) { return !c.IsDestroyed() && c.Enabled(); }

bool HasLayoutController(const GameObject& o) {
  for (const auto& c : o.components())
    if (Usable(*c) && (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())))
      return true;
  return false;
}

// Sizes flow up: a group's needs are known only after its children's.
void CalculateInputs(GameObject& o, Axis axis) {
  for (GameObject* child : o.children())
    if (child->activeSelf()) CalculateInputs(*child, axis);
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && Usable(*g)) g->CalculateLayoutInput(axis);
}

// Placement flows down: an object settles its own size (fitter) before placing its children.
void SetLayouts(GameObject& o, Axis axis) {
  for (const auto& c : o.components())
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && Usable(*f)) f->SetLayout(axis);
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && Usable(*g)) g->SetLayout(axis);
  for (GameObject* child : o.children())
    if (child->activeSelf()) SetLayouts(*child, axis);
}

void Rebuild(GameObject& root) {
  // Widths first: wrapped text needs its width to know its height.
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    CalculateInputs(root, axis);
    SetLayouts(root, axis);
  }
}

void RebuildTopmost(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  if (HasLayoutController(o)) {
    Rebuild(o);
    return;
  }
  for (GameObject* child : o.children()) RebuildTopmost(*child);
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(Scene& scene) : scene_(scene) {
  hookId_ = scene.AddHook(FramePhase::Layout, [this](float) { RebuildAll(); });
}

LayoutRebuilder::~LayoutRebuilder() { scene_.RemoveHook(hookId_); }

void LayoutRebuilder::RebuildAll() {
  if (GameObject* canvas = scene_.Canvas()) RebuildTopmost(*canvas);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject* root) {
  if (!root || root->IsDestroyed()) return;
  // The enclosing layout decides this object's own size, so start from the outermost one.
  while (root->parent() && HasLayoutController(*root->parent())) root = root->parent();
  LayoutGroup::SetForcedPass(true);
  Rebuild(*root);
  LayoutGroup::SetForcedPass(false);
}

}  // namespace Platform
