#pragma once
// The framework's singleton component; asking for a missing instance is logged.
#include "platform/SingletonBase.h"

namespace Fernwick {

template <class T>
class SingletonComponent : public Platform::SingletonBase<T, true> {};

}  // namespace Fernwick
