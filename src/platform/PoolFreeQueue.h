#pragma once
// The free objects of an object pool, oldest first, so taking one is constant time whatever the
// pool's size. Each pooled object carries a PoolMember, which waits in its pool's queue at most
// once however often it is offered; an entry whose object was taken, destroyed or is no longer
// free when its turn comes is dropped then.
#include <deque>
#include <memory>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

namespace Platform {

class FadeGroup;
class PoolFreeQueue;

// Put on every object a pool makes.
class PoolMember : public Component {
 public:
  bool queued = false;        // waits in its pool's queue of free objects
  bool isInPool = false;      // handed back, for a pool that marks its free objects itself
  Weak<FadeGroup> fadeGroup;  // the group that hides the object, for a pool that fades

  // Queues the object in its pool's queue of free objects.
  void OfferToPool();

 protected:
  void OnDisable() override;

 private:
  friend class ObjectPoolCore;
  std::weak_ptr<PoolFreeQueue> queue_;  // weak: the object may outlive its pool
  bool freeWhenInactive_ = false;       // deactivating the object itself returns it
};

class PoolFreeQueue {
 public:
  // Queues `member` as free (once).
  void Offer(PoolMember* member) {
    if (!member || member->queued) return;
    member->queued = true;
    members_.push_back(member->WeakAs<PoolMember>());
  }
  // The oldest queued member that `isFree` still takes for free, or null.
  template <class IsFree>
  PoolMember* Take(IsFree&& isFree) {
    while (!members_.empty()) {
      PoolMember* member = members_.front().Get();
      members_.pop_front();
      if (!member) continue;
      member->queued = false;
      if (!member->IsDestroyed() && !member->gameObject()->IsDestroyed() && isFree(*member)) return member;
    }
    return nullptr;
  }

 private:
  std::deque<Weak<PoolMember>> members_;
};

inline void PoolMember::OfferToPool() {
  if (auto queue = queue_.lock()) queue->Offer(this);
}

// Also sent when an ancestor goes inactive; only the object's own flag frees it.
inline void PoolMember::OnDisable() {
  if (freeWhenInactive_ && !gameObject()->activeSelf()) OfferToPool();
}

}  // namespace Platform
