/*
 * Hands out prefab-built objects and takes them back through one queue of free members. Create()
 * gives a new member a weak link to that queue, Return() puts it in, and Get() takes the oldest
 * entry still free or creates another. inactiveMeansFree_ decides whether the object's own active
 * flag or the member's isInPool says it is free.
 */
#include "platform/ObjectPoolCore.h"

#include "platform/FadeGroup.h"
#include "platform/Log.h"

namespace Platform {

ObjectPoolCore::ObjectPoolCore(Prefab objectTemplate_, GameObject* parent_, bool inactiveMeansFree,
                               PoolBehaviour poolBehaviour_)
    : objectTemplate(std::move(objectTemplate_)),
      parent(parent_),
      poolBehaviour(poolBehaviour_),
      inactiveMeansFree_(inactiveMeansFree) {}

void ObjectPoolCore::Prefill(int count) {
  for (int i = 0; i < count; ++i) {
    PoolMember* member = Create();
    if (!member) break;
    if (!inactiveMeansFree_) continue;  // already in the pool
    member->gameObject()->SetActive(false);
    Offer(*member);  // an object under an inactive parent got no disable notice
  }
}

PoolMember* ObjectPoolCore::Create() {
  GameObject* object = objectTemplate.Build(parent);
  if (!object) {
    Log::Error("[ObjectPool] CreateObject: the template " + objectTemplate.name + " made no object");
    return nullptr;
  }
  // The template may have placed the object elsewhere; in the other mode Return() below does the
  // reparenting.
  if (inactiveMeansFree_ && parent && object->parent() != parent) object->SetParent(parent, false);
  PoolMember* member = AttachMember(object);
  // The link must be set before Offer() or Return(), because OfferToPool() does nothing without a
  // queue to lock.
  member->queue_ = free_;
  member->freeWhenInactive_ = inactiveMeansFree_;
  if (poolBehaviour == PoolBehaviour::FadeGroup)
    member->fadeGroup = object->GetOrAddComponent<FadeGroup>()->WeakAs<FadeGroup>();
  if (inactiveMeansFree_)
    Offer(*member);
  else
    Return(object, member);
  return member;
}

PoolMember* ObjectPoolCore::Get(bool& instantiated) {
  instantiated = false;
  // An object its user reactivated directly fails IsFree; Take() drops its entry and clears
  // queued, so a later deactivation can queue it again.
  PoolMember* member = free_->Take([this](PoolMember& m) { return IsFree(m); });
  if (!member) {
    member = Create();
    if (!member) return nullptr;
    instantiated = true;
  }
  // A pool that marks its free objects itself already queued a new member in Create(). Clearing
  // isInPool makes Take() drop that entry if it comes up while the object is in use.
  SetFree(*member, false);
  return member;
}

void ObjectPoolCore::Return(GameObject* object, PoolMember* member) {
  if (!object || object->IsDestroyed()) return;
  if (inactiveMeansFree_) {
    // Deactivating is what frees it, so its components are disabled where they were in use.
    object->SetActive(false);
    object->SetParent(parent, false);
    if (member) Offer(*member);  // an object under an inactive parent got no disable notice
    return;
  }
  object->SetParent(parent, false);
  if (member) SetFree(*member, true);
}

GameObject* ObjectPoolCore::CreateContainer(GameObject* containerParent, const std::string& name) {
  Scene* scene = containerParent ? &containerParent->scene() : Scene::Current();
  return scene ? scene->CreateObject(name, containerParent) : nullptr;
}

bool ObjectPoolCore::IsFree(const PoolMember& member) const {
  return inactiveMeansFree_ ? !member.gameObject()->activeSelf() : member.isInPool;
}

void ObjectPoolCore::SetFree(PoolMember& member, bool free) {
  if (poolBehaviour == PoolBehaviour::Deactivate) {
    member.gameObject()->SetActive(!free);
  } else if (auto* group = member.fadeGroup.Get()) {
    group->alpha = free ? 0.0f : 1.0f;
    group->interactable = !free;
    group->blocksInput = !free;
  }
  member.isInPool = free;
  if (free) Offer(member);
}

void ObjectPoolCore::Offer(PoolMember& member) {
  // An object the template built active is in use from the start, so Create() must not queue it.
  if (inactiveMeansFree_ && member.gameObject()->activeSelf()) return;
  member.OfferToPool();
}

}  // namespace Platform
