/*
 * Keeps an object's place in the scene tree, its cached activity and its components in step. A
 * change of active flag or parent recomputes activity down the tree, creating, enabling or
 * disabling components on the way. Their callbacks may change the tree again, so loops go by index
 * and flags are set before the call they guard. An object is listed either in its parent's
 * children or, without a parent, in the scene's roots.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRoles.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), rect_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkLayoutDirty();
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyed_;
  // An unchanged result ends the walk, since descendants depend on this object only through it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    CreateAndEnableComponents();
    // The flag is read again for each child because a callback may have deactivated this object
    // meanwhile.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
  } else {
    DisableComponents();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
  }
}

void GameObject::CreateAndEnableComponents() {
  // Indexed: OnCreate or OnEnable may add components.
  for (size_t i = 0; i < components_.size(); ++i) CreateAndEnable(components_[i].get());
}

void GameObject::CreateAndEnable(Component* c) {
  if (c->destroyed_ || !activeInHierarchy_) return;
  if (!c->created_) {
    c->created_ = true;
    c->OnCreate();
  }
  // OnCreate may have disabled or destroyed it, or deactivated this object.
  if (c->enabled_ && !c->enableNotified_ && activeInHierarchy_ && !c->destroyed_) {
    c->enableNotified_ = true;
    c->OnEnable();
    scene_.ScheduleStart(c);
  }
}

void GameObject::DisableComponents() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Only components that heard OnEnable hear OnDisable, so the two stay paired.
    if (!c->enableNotified_) continue;
    c->enableNotified_ = false;
    scene_.StopRoutinesOf(c);
    c->OnDisable();
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and roles are set before the component is enabled, as its callbacks may already use
  // them.
  raw->owner_ = this;
  raw->roles_ = RolesOf(*raw, raw->pointerHandler_, raw->layoutSource_);
  roles_ |= raw->roles_;
  components_.push_back(std::move(c));
  MarkLayoutDirty();
  scene_.RegisterComponent(raw);
  CreateAndEnable(raw);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ && newParent) {
    SetAsLastSibling();
    return;
  }
  // IsChildOf is true for the object itself, so this also refuses making it its own parent.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("[GameObject] Cannot parent " + name_ + " under its own descendant " + newParent->name_);
    return;
  }
  // Has to be read before the parent changes, because the world matrix depends on it.
  Affine2D oldWorld = rect_.WorldMatrix();
  if (parent_) parent_->MarkLayoutDirty();
  MarkLayoutDirty();
  auto& fromList = parent_ ? parent_->children_ : scene_.roots_;
  fromList.erase(std::remove(fromList.begin(), fromList.end(), this), fromList.end());
  parent_ = newParent;
  (parent_ ? parent_->children_ : scene_.roots_).push_back(this);
  if (worldPositionStays) {
    Affine2D parentWorld = parent_ ? parent_->rect_.WorldMatrix() : Affine2D{};
    Affine2D m = parentWorld.Inverse() * oldWorld;
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float det = m.a * m.d - m.b * m.c;
    // Dividing the determinant by sx keeps a mirror as a negative sy: a=2, b=c=0, d=-3 gives sx 2
    // and sy -6/2 = -3. A collapsed x axis gives 0 instead of a division by zero.
    float sy = sx > 1e-9f ? det / sx : 0.f;
    float rot = std::atan2(m.b, m.a) * 57.29577951308232f;
    Vec3 scale = rect_.localScale();
    rect_.SetLocalScale({sx, sy, scale.z});
    rect_.SetLocalRotationZ(rot);
    rect_.SetLocalPosition({m.tx, m.ty});
  }
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_.roots_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  int from = int(it - list.begin());
  list.erase(it);
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
  if (index != from && parent_) parent_->MarkLayoutDirty();
}

void GameObject::MarkLayoutDirty() {
  // The flag keeps an object from being queued twice.
  if (layoutQueued_ || destroyed_) return;
  layoutQueued_ = true;
  scene_.layoutQueue_.push_back(this);
}

void GameObject::UpdateRoles() {
  // Rebuilt from nothing because several components can share a bit, so one component's bits
  // cannot simply be cleared.
  roles_ = 0;
  for (const auto& c : components_) roles_ |= c->roles_;
}

// Far beyond any real list; the clamp turns it into the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

GameObject* GameObject::FindChild(const std::string& name, bool includeInactive) const {
  for (auto* ch : children_) {
    // Skips the whole subtree, as nothing below an inactive object is active.
    if (!includeInactive && !ch->activeInHierarchy_) continue;
    if (ch->name_ == name) return ch;
    if (auto* found = ch->FindChild(name, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace Platform
