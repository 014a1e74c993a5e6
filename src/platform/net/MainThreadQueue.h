#pragma once
// Work handed from the network thread to the main loop. Network clients never call the game from
// their own thread: they post a closure here, and the main loop runs every posted closure once
// per frame (before the components' updates), in the order they were posted.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform::Net {

class MainThreadQueue {
 public:
  // Any thread: queues `work` for the main loop.
  void Post(std::function<void()> work);
  // Main thread: runs what was posted before the call (work posted meanwhile waits for the next
  // drain); returns how many closures ran.
  std::size_t Drain();
  // Drops whatever is queued (at shutdown, before the objects the closures refer to go).
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

// The process's queue, drained by the game's frame.
MainThreadQueue& MainQueue();

}  // namespace Platform::Net
