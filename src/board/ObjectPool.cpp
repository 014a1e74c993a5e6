#include "board/ObjectPool.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace Tessary {

using Platform::GameObject;

namespace {

// Put on every object a pool makes: when its user deactivates it, it joins the pool's queue of
// free objects.
class FreeNotice : public Platform::PoolMember {
 public:
  std::weak_ptr<Platform::PoolFreeQueue> queue;

  void Queue() {
    if (auto shared = queue.lock()) shared->Offer(this);
  }

 protected:
  // Also sent when an ancestor goes inactive; only the object's own flag frees it.
  void OnDisable() override {
    if (!gameObject()->activeSelf()) Queue();
  }
};

}  // namespace

ObjectPool::ObjectPool(Platform::Prefab objectTemplate_, int initialSize, GameObject* parent_)
    : objectTemplate(std::move(objectTemplate_)), parent(parent_) {
  for (int i = 0; i < initialSize; ++i) {
    GameObject* object = CreateObject();
    if (!object) break;
    object->SetActive(false);
    Offer(object);
  }
}

void ObjectPool::Offer(GameObject* object) {
  if (!object || object->activeSelf()) return;
  if (auto* notice = object->GetComponent<FreeNotice>()) notice->Queue();
}

GameObject* ObjectPool::TakeFree() {
  auto* notice = free_->Take([](Platform::PoolMember& m) { return !m.gameObject()->activeSelf(); });
  return notice ? notice->gameObject() : nullptr;
}

GameObject* ObjectPool::CreateObject() {
  GameObject* object = objectTemplate.Build(parent);
  if (!object) {
    Platform::Log::Error("[ObjectPool] CreateObject: the template " + objectTemplate.name + " made no object");
    return nullptr;
  }
  if (object->parent() != parent && parent) object->SetParent(parent, false);
  object->AddComponent<FreeNotice>()->queue = free_;
  instantiatedObjects.push_back(object->GetWeak());
  Offer(object);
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
  GameObject* object = TakeFree();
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
  Offer(object);  // an object under an inactive parent got no disable notice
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
