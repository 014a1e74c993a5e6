#pragma once
// Recycles scene objects made from a prefab. Free objects are marked by their PoolObject and
// hidden either by deactivation or, in FadeGroup mode, by a fade group at alpha 0 that takes no
// input (the object stays active). Taking a free object is constant time whatever the pool's size
// (see Platform::ObjectPoolCore, which does the work).
//
// The pool is referenced by its objects, so it cannot be copied or moved: hold it in a
// std::unique_ptr or as a member.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectPoolCore.h"
#include "platform/Prefab.h"
#include "platform/Weak.h"
#include "shell/PoolObject.h"

namespace Fernwick {

class ObjectPool : private Platform::ObjectPoolCore {
 public:
  using PoolBehaviour = Platform::ObjectPoolCore::PoolBehaviour;

  ObjectPool(Platform::Prefab objectTemplate, int initialSize, Platform::GameObject* parent,
             PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  using Platform::ObjectPoolCore::objectTemplate;
  std::vector<Platform::Weak<PoolObject>> poolObjects;  // in creation order; weak, the scene owns the objects
  using Platform::ObjectPoolCore::parent;
  using Platform::ObjectPoolCore::poolBehaviour;

  // Makes a new object and puts it straight into the pool (free and hidden).
  PoolObject* CreateObject();
  // An empty container for a pool's free objects, created inactive.
  static Platform::GameObject* CreatePoolContainer(Platform::GameObject* containerParent, const std::string& name);

  // A free object shown again (a new one when none is free); `instantiated` tells which.
  Platform::GameObject* GetObject();
  Platform::GameObject* GetObject(bool& instantiated);
  Platform::GameObject* GetObject(Platform::GameObject* newParent);
  Platform::GameObject* GetObject(Platform::GameObject* newParent, bool& instantiated);
  template <class T>
  T* GetObject() {
    auto* o = GetObject();
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetObject(bool& instantiated) {
    auto* o = GetObject(instantiated);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetObject(Platform::GameObject* newParent) {
    auto* o = GetObject(newParent);
    return o ? o->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetObject(Platform::GameObject* newParent, bool& instantiated) {
    auto* o = GetObject(newParent, instantiated);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Hands `object` back to the pool that made it (a warning when no pool did).
  void ReturnObjectToPool(Platform::GameObject* object);
  void ReturnObjectToPool(PoolObject* poolObject);
  void ReturnAllObjectsToPool();
  void DestroyAllObjects();

 private:
  // Marks a new object as this pool's (reusing a PoolObject the template brought) and records it.
  Platform::PoolMember* AttachMember(Platform::GameObject* object) override;

  Platform::Lifetime life_;
};

}  // namespace Fernwick
