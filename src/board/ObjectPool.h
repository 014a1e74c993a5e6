#pragma once
// Recycles scene objects made from a prefab (wheel letters, board cells, flying coins, list
// items). An object is free exactly when it is inactive itself, so a user that deactivates an
// object has returned it. Taking a free object is constant time whatever the pool's size (see
// Platform::ObjectPoolCore, which does the work).
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectPoolCore.h"
#include "platform/Prefab.h"
#include "platform/Weak.h"

namespace Tessary {

class ObjectPool : private Platform::ObjectPoolCore {
 public:
  ObjectPool() = default;
  ObjectPool(Platform::Prefab objectTemplate, int initialSize, Platform::GameObject* parent);
  // Its objects report to the pool's queue, which a copy would share.
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;
  ObjectPool(ObjectPool&&) = default;
  ObjectPool& operator=(ObjectPool&&) = default;

  using Platform::ObjectPoolCore::objectTemplate;
  // Every object the pool made, in creation order (weak: the scene owns them).
  std::vector<Platform::Weak<Platform::GameObject>> instantiatedObjects;
  using Platform::ObjectPoolCore::parent;  // where free objects wait

  // A new object under `parent`, active or not as the template builds it.
  Platform::GameObject* CreateObject();
  // An empty container under `containerParent`, for a pool's `parent`.
  static Platform::GameObject* CreatePoolContainer(Platform::GameObject* containerParent,
                                                   const std::string& poolContainerName);

  // The first free object (a new one when none is free), activated.
  Platform::GameObject* GetObject();
  Platform::GameObject* GetObject(Platform::GameObject* newParent);  // and moved under it
  template <class T>
  T* GetObject() {
    auto* o = GetObject();
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetObject(Platform::GameObject* newParent) {
    auto* o = GetObject(newParent);
    return o ? o->GetComponent<T>() : nullptr;
  }

  void ReturnObjectToPool(Platform::GameObject* object);
  void ReturnAllObjectsToPool();
  void DestroyAllObjects();

 private:
  // Marks a new object as this pool's and records it.
  Platform::PoolMember* AttachMember(Platform::GameObject* object) override;
};

}  // namespace Tessary
