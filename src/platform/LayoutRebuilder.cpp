#include "platform/LayoutRebuilder.h"

#include <algorithm>

#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/LayoutSettings.h"
#include "platform/Scene.h"

namespace Platform {
namespace {

constexpr unsigned kControllerRoles = kRoleLayoutGroup | kRoleSizeFitter;

bool Usable(const Component& c) { return !c.IsDestroyed() && c.Enabled(); }

bool HasLayoutController(const GameObject& o) {
  if (!o.HasRole(kControllerRoles)) return false;
  for (const auto& c : o.components())
    if (c->HasRole(kControllerRoles) && Usable(*c)) return true;
  return false;
}

// Sizes flow up: a group's needs are known only after its children's.
void CalculateInputs(GameObject& o, Axis axis) {
  for (GameObject* child : o.children())
    if (child->activeSelf()) CalculateInputs(*child, axis);
  if (!o.HasRole(kRoleLayoutGroup)) return;
  for (const auto& c : o.components())
    if (c->HasRole(kRoleLayoutGroup) && Usable(*c)) static_cast<LayoutGroup*>(c.get())->CalculateLayoutInput(axis);
}

// Placement flows down: an object settles its own size (fitter) before placing its children.
void SetLayouts(GameObject& o, Axis axis) {
  if (o.HasRole(kControllerRoles)) {
    for (const auto& c : o.components())
      if (c->HasRole(kRoleSizeFitter) && Usable(*c)) static_cast<ContentSizeFitter*>(c.get())->SetLayout(axis);
    for (const auto& c : o.components())
      if (c->HasRole(kRoleLayoutGroup) && Usable(*c)) static_cast<LayoutGroup*>(c.get())->SetLayout(axis);
  }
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

// The outermost object whose layout depends on `o`: enclosing layouts size their children from
// what the children ask for, so a change climbs while the parent controls layout.
GameObject* LayoutRootOf(GameObject* o) {
  while (o->parent() && HasLayoutController(*o->parent())) o = o->parent();
  return o;
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(Scene& scene) : scene_(scene) {
  hookId_ = scene.AddHook(FramePhase::Layout, [this](float) { RebuildChanged(); });
}

LayoutRebuilder::~LayoutRebuilder() { scene_.RemoveHook(hookId_); }

void LayoutRebuilder::Watch(Component* owner, LayoutSettings* settings) {
  watched_.push_back({owner->GetWeak(), settings});
}

void LayoutRebuilder::PollSettings() {
  std::erase_if(watched_, [](const Watched& w) { return w.owner.Expired(); });
  for (const Watched& w : watched_) {
    Component* c = w.owner.Get();
    if (c->IsActiveAndEnabled() && w.settings->LayoutSettingsChanged()) c->gameObject()->MarkLayoutDirty();
  }
}

void LayoutRebuilder::RebuildChanged() {
  PollSettings();
  GameObject* canvas = scene_.Canvas();
  if (!canvas) return;
  // Changes the passes make (a group resizing a child) are seen by the next frame's pass, which
  // repeats until nothing moves, as a pass every frame would.
  roots_.clear();
  for (GameObject* o : scene_.TakeLayoutQueue()) {
    GameObject* root = LayoutRootOf(o);
    if (root->activeInHierarchy() && root->IsChildOf(canvas)) roots_.push_back(root);
  }
  std::sort(roots_.begin(), roots_.end());
  roots_.erase(std::unique(roots_.begin(), roots_.end()), roots_.end());
  auto listed = [&](GameObject* o) { return std::binary_search(roots_.begin(), roots_.end(), o); };
  for (GameObject* root : roots_) {
    bool inner = false;  // laid out with an enclosing root
    for (GameObject* p = root->parent(); p && !inner; p = p->parent()) inner = listed(p);
    if (inner) continue;
    Rebuild(*root);
    ++rebuilds_;
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject* root) {
  if (!root || root->IsDestroyed()) return;
  // The enclosing layout decides this object's own size, so start from the outermost one.
  root = LayoutRootOf(root);
  LayoutGroup::SetForcedPass(true);
  Rebuild(*root);
  LayoutGroup::SetForcedPass(false);
}

}  // namespace Platform
