#pragma once
// Marks an object made by a Fernwick::ObjectPool: which pool owns it (whether it is free and its
// fade group are kept by the Platform::PoolMember it is).
#include "platform/PoolFreeQueue.h"
#include "platform/Weak.h"

namespace Fernwick {

class ObjectPool;

class PoolObject : public Platform::PoolMember {
 public:
  Platform::Weak<ObjectPool> pool;  // reads null once the pool is gone
};

}  // namespace Fernwick
