// Work posted from other threads runs on the draining thread, in order, once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/net/MainThreadQueue.h"

namespace {

// Posts a hundred numbered tasks from a thread that is joined before the first Drain, so the count
// and order seen afterwards don't depend on timing.
TEST(MainThreadQueue, RunsWorkFromOtherThreadsOnceInOrderAndNotWhatArrivesDuringADrain) {
  Platform::Net::MainThreadQueue queue;
  std::vector<int> ran;
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  });
  poster.join();
  queue.Post([&] { queue.Post([&] { ran.push_back(-1); }); });
  // A hundred tasks plus the one that posts; its nested task isn't counted until the next Drain.
  EXPECT_EQ(queue.Drain(), 101u);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(queue.Drain(), 1u) << "work posted while draining waits for the next frame";
  EXPECT_EQ(ran.back(), -1);
  queue.Post([&] { ran.push_back(7); });
  queue.Clear();
  EXPECT_EQ(queue.Drain(), 0u);
}

}  // namespace
