#pragma once
// Recycles scene objects made from a prefab. Free objects wait in a queue, so taking one is
// constant time whatever the pool's size. Two rules are options:
// - what counts as free: an object that is inactive itself (so a user that deactivates an object
//   has returned it), or one the pool marked free when it was handed back;
// - how a free object is hidden: deactivated, or kept active under a fade group at alpha 0 that
//   takes no input.
// The board's and the screen framework's ObjectPool are thin faces over this one: each keeps its
// own list of the objects it made (under its own name) and passes it in where all are walked.
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/PoolFreeQueue.h"
#include "platform/Prefab.h"
#include "platform/Scene.h"
#include "platform/Weak.h"

namespace Platform {

class ObjectPoolCore {
 public:
  enum class PoolBehaviour { Deactivate = 0, FadeGroup = 1 };
  ObjectPoolCore() = default;
  ObjectPoolCore(Prefab objectTemplate, GameObject* parent, bool inactiveMeansFree,
                 PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate);
  virtual ~ObjectPoolCore() = default;
  ObjectPoolCore(ObjectPoolCore&&) = default;
  ObjectPoolCore& operator=(ObjectPoolCore&&) = default;

  Prefab objectTemplate;
  GameObject* parent = nullptr;  // where free objects wait
  PoolBehaviour poolBehaviour = PoolBehaviour::Deactivate;

  // Makes `count` objects in advance, all free.
  void Prefill(int count);
  // A new object under `parent`, or null when the template builds none. When inactive means free
  // it is left as the template built it (free if built inactive); otherwise it starts in the pool.
  PoolMember* Create();
  // The oldest free object (a new one when none is free), shown again; `instantiated` tells which.
  PoolMember* Get(bool& instantiated);
  // Hides `object`, puts it back under `parent` and queues its `member` (if any) as free.
  void Return(GameObject* object, PoolMember* member);
  // An empty object under `containerParent` (or a root of the current scene), for a pool's parent.
  static GameObject* CreateContainer(GameObject* containerParent, const std::string& name);

  // Forgets the objects of `list` destroyed behind the pool's back.
  template <class T>
  static void Prune(std::vector<Weak<T>>& list) {
    std::erase_if(list, [](const Weak<T>& entry) { return !entry || Gone(*entry.Get()); });
  }
  // Hands every object of `list` back (through `returnOne`, the face's own return).
  template <class T, class ReturnOne>
  static void ReturnAll(std::vector<Weak<T>>& list, ReturnOne&& returnOne) {
    Prune(list);
    for (auto& entry : list) returnOne(entry.Get());
  }
  template <class T>
  static void DestroyAll(std::vector<Weak<T>>& list) {
    Prune(list);
    for (auto& entry : list) ObjectOf(*entry.Get())->scene().Destroy(ObjectOf(*entry.Get()));
    list.clear();
  }

 protected:
  // Puts the pool's member on a new object and records it in the face's list.
  virtual PoolMember* AttachMember(GameObject* object) = 0;

 private:
  static GameObject* ObjectOf(GameObject& object) { return &object; }
  static GameObject* ObjectOf(Component& component) { return component.gameObject(); }
  static bool Gone(GameObject& object) { return object.IsDestroyed(); }
  static bool Gone(Component& component) { return component.IsDestroyed() || component.gameObject()->IsDestroyed(); }

  bool IsFree(const PoolMember& member) const;
  // Hides a free object, or shows one taken out, the way poolBehaviour says.
  void SetFree(PoolMember& member, bool free);
  // Queues a free object in its own pool's queue (once, however often it is offered).
  void Offer(PoolMember& member);

  bool inactiveMeansFree_ = false;
  // Shared with the members, which hold it weakly, so the pool can move.
  std::shared_ptr<PoolFreeQueue> free_ = std::make_shared<PoolFreeQueue>();
};

}  // namespace Platform
