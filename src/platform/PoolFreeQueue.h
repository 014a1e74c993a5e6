#pragma once
// The free objects of an object pool, oldest first, so taking one is constant time whatever the
// pool's size. Both pools of the game (the board's and the framework's) keep theirs here: each
// pooled object carries a PoolMember, which waits in the queue at most once however often it is
// offered; an entry whose object was taken, destroyed or is no longer free when its turn comes is
// dropped then.
#include <deque>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Weak.h"

namespace Platform {

// Put on every object a pool makes.
class PoolMember : public Component {
 public:
  bool queued = false;  // waits in its pool's queue of free objects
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

}  // namespace Platform
