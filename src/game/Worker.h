#pragma once
// One job run on a background thread: Run() calls Begin() once, then DoWork() until the job
// asks to stop, and always ends with SetStopped(), also when the job fails.
#include <functional>
#include <mutex>

namespace Tessary {

class Worker {
 public:
  virtual ~Worker() = default;

  // The thread's entry.
  void Run();
  void Stop();
  bool Stopping() const;
  bool Stopped() const;
  float Progress() const;
  void SetProgress(float value);

  // Called on the worker's thread once the job has ended.
  std::function<void()> OnStopped;

 protected:
  virtual void DoWork() = 0;
  virtual void Begin() = 0;
  virtual void SetStopped();

  mutable std::mutex stopLock;
  mutable std::mutex progressLock;
  bool stopping = false;
  bool stopped = false;
  float progress = 0;
};

}  // namespace Tessary
