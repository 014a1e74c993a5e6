#include "board/ObjectPool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Tessary {

using Platform::GameObject;

ObjectPool::ObjectPool(Platform::Prefab objectTemplate_, int initialSize, GameObject* parent_)
    : objectTemplate(std::move(objectTemplate_)), parent(parent_) {
  for (int i = 0; i < initialSize; ++i) {
    GameObject* object = CreateObject();
    if (!object) break;
    object->SetActive(false);
  }
}

GameObject* ObjectPool::CreateObject() {
  GameObject* object = objectTemplate.Build(parent);
  if (!object) {
    Platform::Log::Error("[ObjectPool] CreateObject: the template " + objectTemplate.name + " made no object");
    return nullptr;
  }
  if (object->parent() != parent && parent) object->SetParent(parent, false);
  instantiatedObjects.push_back(object->GetWeak());
  return object;
}

GameObject* ObjectPool::CreatePoolContainer(GameObject* containerParent, const std::string& poolContainerName) {
  Platform::Scene* scene = containerParent ? &containerParent->scene() : Platform::Scene::Current();
  return scene ? scene->CreateObject(poolContainerName, containerParent) : nullptr;
}

void ObjectPool::Prune() {
  std::erase_if(instantiatedObjects, [](const Platform::Weak<GameObject>& o) { return !o || o->IsDestroyed(); });
}

GameObject* ObjectPool::GetObject() {
  Prune();
  GameObject* object = nullptr;
  for (auto& o : instantiatedObjects)
    if (!o->activeSelf()) {
      object = o.Get();
      break;
    }
  if (!object) object = CreateObject();
  if (object) object->SetActive(true);
  return object;
}

GameObject* ObjectPool::GetObject(GameObject* newParent) {
  GameObject* object = GetObject();
  if (object) object->SetParent(newParent, false);
  return object;
}

void ObjectPool::ReturnObjectToPool(GameObject* object) {
  if (!object || object->IsDestroyed()) return;
  object->SetActive(false);
  object->SetParent(parent, false);
}

void ObjectPool::ReturnAllObjectsToPool() {
  Prune();
  for (auto& o : instantiatedObjects) ReturnObjectToPool(o.Get());
}

void ObjectPool::DestroyAllObjects() {
  Prune();
  for (auto& o : instantiatedObjects) o->scene().Destroy(o.Get());
  instantiatedObjects.clear();
}

}  // namespace Tessary
