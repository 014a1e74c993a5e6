#pragma once
// Marks an object made by a Fernwick::ObjectPool: whether it is free, and which pool owns it.
#include "platform/Component.h"
#include "platform/Weak.h"

namespace Platform {
class FadeGroup;
}

namespace Fernwick {

class ObjectPool;

class PoolObject : public Platform::Component {
 public:
  bool isInPool = false;
  bool queued = false;                            // waits in its pool's queue of free objects
  Platform::Weak<ObjectPool> pool;                // reads null once the pool is gone
  Platform::Weak<Platform::FadeGroup> fadeGroup;  // the object's group, in FadeGroup mode
};

}  // namespace Fernwick
