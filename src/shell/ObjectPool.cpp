#include "shell/ObjectPool.h"

#include <algorithm>

#include "platform/FadeGroup.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Fernwick {

using Platform::GameObject;

ObjectPool::ObjectPool(Platform::Prefab objectTemplate_, int initialSize, GameObject* parent_,
                       PoolBehaviour poolBehaviour_)
    : objectTemplate(std::move(objectTemplate_)), parent(parent_), poolBehaviour(poolBehaviour_) {
  for (int i = 0; i < initialSize; ++i)
    if (!CreateObject()) break;
}

PoolObject* ObjectPool::CreateObject() {
  GameObject* object = objectTemplate.Build(parent);
  if (!object) {
    Platform::Log::Error("[ObjectPool] CreateObject: the template " + objectTemplate.name + " made no object");
    return nullptr;
  }
  PoolObject* po = object->GetOrAddComponent<PoolObject>();
  po->pool = Platform::Weak<ObjectPool>(this, life_.Token());
  if (poolBehaviour == PoolBehaviour::FadeGroup)
    po->fadeGroup = object->GetOrAddComponent<Platform::FadeGroup>()->WeakAs<Platform::FadeGroup>();
  poolObjects.push_back(po->WeakAs<PoolObject>());
  ReturnObjectToPool(po);
  return po;
}

GameObject* ObjectPool::CreatePoolContainer(GameObject* containerParent, const std::string& name) {
  Platform::Scene* scene = containerParent ? &containerParent->scene() : Platform::Scene::Current();
  if (!scene) return nullptr;
  GameObject* container = scene->CreateObject(name, containerParent);
  container->SetActive(false);
  return container;
}

void ObjectPool::Prune() {
  // A PoolObject goes with its object; the object itself is owned by the scene, not the pool.
  std::erase_if(poolObjects, [](const Platform::Weak<PoolObject>& po) {
    return !po || po->IsDestroyed() || po->gameObject()->IsDestroyed();
  });
}

GameObject* ObjectPool::GetObject(bool& instantiated) {
  instantiated = false;
  auto* po = static_cast<PoolObject*>(
      free_.Take([](Platform::PoolMember& m) { return static_cast<PoolObject&>(m).isInPool; }));
  if (!po) {
    po = CreateObject();
    if (!po) return nullptr;
    instantiated = true;
  }
  SetFree(po, false);
  return po->gameObject();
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
  if (!po || po->IsDestroyed()) return;
  po->gameObject()->SetParent(parent, false);
  SetFree(po, true);
}

void ObjectPool::SetFree(PoolObject* po, bool free) {
  if (poolBehaviour == PoolBehaviour::Deactivate) {
    po->gameObject()->SetActive(!free);
  } else if (auto* group = po->fadeGroup.Get()) {
    group->alpha = free ? 0.0f : 1.0f;
    group->interactable = !free;
    group->blocksInput = !free;
  }
  po->isInPool = free;
  if (free) free_.Offer(po);
}

void ObjectPool::ReturnObjectToPool(GameObject* object) {
  PoolObject* po = object ? object->GetComponent<PoolObject>() : nullptr;
  ObjectPool* owner = po ? po->pool.Get() : nullptr;
  if (!owner) {
    Platform::Log::Warning("[ObjectPool] ReturnToPool: The " + (object ? object->name() : std::string("null object")) +
                           " does not belong to any pool.");
    return;
  }
  owner->ReturnObjectToPool(po);
}

void ObjectPool::ReturnAllObjectsToPool() {
  Prune();
  for (auto& po : poolObjects) ReturnObjectToPool(po.Get());
}

void ObjectPool::DestroyAllObjects() {
  Prune();
  for (auto& po : poolObjects) po->scene().Destroy(po->gameObject());
  poolObjects.clear();
}

}  // namespace Fernwick
