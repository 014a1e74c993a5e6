/*
 * Adds to the pool core the link that leads from an object back to its pool. AttachMember puts
 * that link on an object, the GetObject overloads all end in the core's Get, and a return by
 * GameObject follows the link to find the owner.
 */
#include "shell/ObjectPool.h"

#include "platform/Log.h"

namespace Fernwick {

using Platform::GameObject;

ObjectPool::ObjectPool(Platform::Prefab objectTemplate_, int initialSize, GameObject* parent_,
                       PoolBehaviour poolBehaviour_)
    : ObjectPoolCore(std::move(objectTemplate_), parent_, /*inactiveMeansFree=*/false, poolBehaviour_) {
  // Called from the body, when the members exist and the virtual AttachMember already resolves to
  // this class.
  Prefill(initialSize);
}

Platform::PoolMember* ObjectPool::AttachMember(GameObject* object) {
  PoolObject* po = object->GetOrAddComponent<PoolObject>();
  // The link is tied to life_, so an object that outlives its pool finds null here instead of a
  // dangling pointer.
  po->pool = Platform::Weak<ObjectPool>(this, life_.Token());
  poolObjects.push_back(po->WeakAs<PoolObject>());
  return po;
}

PoolObject* ObjectPool::CreateObject() { return static_cast<PoolObject*>(Create()); }

GameObject* ObjectPool::CreatePoolContainer(GameObject* containerParent, const std::string& name) {
  GameObject* container = CreateContainer(containerParent, name);
  if (container) container->SetActive(false);
  return container;
}

GameObject* ObjectPool::GetObject(bool& instantiated) {
  Platform::PoolMember* member = Get(instantiated);
  return member ? member->gameObject() : nullptr;
}

GameObject* ObjectPool::GetObject() {
  bool instantiated = false;
  return GetObject(instantiated);
}

GameObject* ObjectPool::GetObject(GameObject* newParent, bool& instantiated) {
  GameObject* object = GetObject(instantiated);
  if (object) object->SetParent(newParent, false);
  return object;
}

GameObject* ObjectPool::GetObject(GameObject* newParent) {
  bool instantiated = false;
  return GetObject(newParent, instantiated);
}

void ObjectPool::ReturnObjectToPool(PoolObject* po) {
  // A null or destroyed member is dropped silently; the overload below warns instead, as it cannot
  // tell where the object belongs.
  if (!po || po->IsDestroyed()) return;
  Return(po->gameObject(), po);
}

void ObjectPool::ReturnObjectToPool(GameObject* object) {
  PoolObject* po = object ? object->GetComponent<PoolObject>() : nullptr;
  // The owner may be a different pool from the one called, and it is the owner that takes the
  // object back.
  ObjectPool* owner = po ? po->pool.Get() : nullptr;
  if (!owner) {
    Platform::Log::Warning("[ObjectPool] ReturnToPool: The " + (object ? object->name() : std::string("null object")) +
                           " does not belong to any pool.");
    return;
  }
  owner->ReturnObjectToPool(po);
}

void ObjectPool::ReturnAllObjectsToPool() {
  ReturnAll(poolObjects, [this](PoolObject* po) { ReturnObjectToPool(po); });
}

void ObjectPool::DestroyAllObjects() { DestroyAll(poolObjects); }

}  // namespace Fernwick
