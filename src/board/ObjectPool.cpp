/*
 * Hands out and takes back scene objects by passing each request to the pool core, told here that
 * an inactive object counts as free. AttachMember gives a new object the PoolMember the core works
 * with and adds it to instantiatedObjects, the list that returning or destroying everything walks.
 */
#include "board/ObjectPool.h"

namespace Tessary {

using Platform::GameObject;

ObjectPool::ObjectPool(Platform::Prefab objectTemplate_, int initialSize, GameObject* parent_)
    : ObjectPoolCore(std::move(objectTemplate_), parent_, /*inactiveMeansFree=*/true) {
  Prefill(initialSize);
}

Platform::PoolMember* ObjectPool::AttachMember(GameObject* object) {
  instantiatedObjects.push_back(object->GetWeak());
  return object->AddComponent<Platform::PoolMember>();
}

GameObject* ObjectPool::CreateObject() {
  Platform::PoolMember* member = Create();
  return member ? member->gameObject() : nullptr;
}

GameObject* ObjectPool::CreatePoolContainer(GameObject* containerParent, const std::string& poolContainerName) {
  return CreateContainer(containerParent, poolContainerName);
}

GameObject* ObjectPool::GetObject() {
  bool instantiated = false;
  Platform::PoolMember* member = Get(instantiated);
  return member ? member->gameObject() : nullptr;
}

GameObject* ObjectPool::GetObject(GameObject* newParent) {
  GameObject* object = GetObject();
  if (object) object->SetParent(newParent, false);
  return object;
}

// The member is looked up on the object itself, so a null object reaches the core with a null
// member.
void ObjectPool::ReturnObjectToPool(GameObject* object) {
  Return(object, object ? object->GetComponent<Platform::PoolMember>() : nullptr);
}

void ObjectPool::ReturnAllObjectsToPool() {
  ReturnAll(instantiatedObjects, [this](GameObject* object) { ReturnObjectToPool(object); });
}

void ObjectPool::DestroyAllObjects() { DestroyAll(instantiatedObjects); }

}  // namespace Tessary
