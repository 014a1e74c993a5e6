#pragma once
// Marks an object made by a Fernwick::ObjectPool: whether it is free, and which pool owns it.
#include "platform/PoolFreeQueue.h"
#include "platform/Weak.h"

namespace Platform {
class FadeGroup;
}

namespace Fernwick {

class ObjectPool;

class PoolObject : public Platform::PoolMember {
 public:
  bool isInPool = false;
  Platform::Weak<ObjectPool> pool;                // reads null once the pool is gone
  Platform::Weak<Platform::FadeGroup> fadeGroup;  // the object's group, in FadeGroup mode
};

}  // namespace Fernwick
