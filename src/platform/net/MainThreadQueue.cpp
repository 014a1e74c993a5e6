/*
 * Passes closures between threads under one mutex, which Drain holds only while it swaps the list
 * out, so running work can post more without deadlock.
 */
#include "platform/net/MainThreadQueue.h"

#include <utility>

namespace Platform::Net {

void MainThreadQueue::Post(std::function<void()> work) {
  // An empty std::function would throw when Drain called it.
  if (!work) return;
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& work : batch) work();
  return batch.size();
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
}

MainThreadQueue& MainQueue() {
  static MainThreadQueue queue;
  return queue;
}

}  // namespace Platform::Net
