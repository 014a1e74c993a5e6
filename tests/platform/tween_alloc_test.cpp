// A steady frame of running tweens makes no heap allocation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Scene.h"
#include "platform/TweenService.h"

// The replaced operators below pair malloc with free on purpose; GCC cannot see that pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's own nothrow form need not come through the one above (a sanitizer runtime
// replaces it with its own allocator), and what it returns reaches the delete below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace Platform;

TEST(TweenAllocation, SteadyFramesDoNotAllocate) {
  Scene scene;
  auto& tweens = scene.Service<TweenService>();
  float sink = 0;
  for (int i = 0; i < 50; ++i) {
    GameObject* o = scene.CreateObject("o" + std::to_string(i));
    tweens.MoveLocal(o, {100, 100}, 5).SetLoopPingPong(-1);
    tweens.Value(o, 0.f, 1.f, 3, [&sink](float v) { sink += v; }).SetEase(Ease::EaseOutBounce);
  }
  scene.Tick(0.016f);  // warm-up
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 60; ++i) scene.Tick(0.016f);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(sink, 0);
}

TEST(TweenAllocation, ReservedSlotsTakeNewTweensWithoutGrowing) {
  Scene scene;
  auto& tweens = scene.Service<TweenService>();
  tweens.Reserve(200);
  std::vector<GameObject*> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(scene.CreateObject("o"));
  g_allocations = 0;
  g_counting = true;
  for (GameObject* o : objects) tweens.Scale(o, {2, 2, 2}, 0.5f).SetEase(Ease::EaseOutBack);
  for (int i = 0; i < 3; ++i) scene.Tick(0.25f);  // they all finish and their slots are recycled
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(objects[0]->rect().localScale().x, 2);
}

}  // namespace
