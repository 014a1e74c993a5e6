#pragma once
// The game's singleton component: a second instance logs and leaves the first in place.
#include "platform/SingletonBase.h"

namespace Tessary {

template <class T>
class SingletonComponent : public Platform::SingletonBase<T, false> {};

}  // namespace Tessary
