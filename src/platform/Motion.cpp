/*
 * Keeps the reduced-motion flag in a relaxed atomic, as no other data is published with it.
 */
#include "platform/Motion.h"

#include <atomic>

namespace Platform::Motion {

namespace {
std::atomic<bool> g_reduced{false};
}

bool Reduced() { return g_reduced.load(std::memory_order_relaxed); }
void SetReduced(bool reduced) { g_reduced.store(reduced, std::memory_order_relaxed); }

}  // namespace Platform::Motion
