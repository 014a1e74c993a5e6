/*
 * Drives a job from start to stopped, with one lock for the two flags and another for progress, so
 * other threads can poll or stop it.
 */
#include "game/Worker.h"

#include <exception>

#include "platform/Log.h"

namespace Tessary {

void Worker::Run() {
  try {
    Begin();
    while (!Stopping()) DoWork();
  } catch (const std::exception& e) {
    Platform::Log::Error(std::string("[Worker] The job failed: ") + e.what());
  } catch (...) {
    Platform::Log::Error("[Worker] The job failed");
  }
  SetStopped();
}

void Worker::Stop() {
  std::lock_guard lock(stopLock);
  stopping = true;
}

bool Worker::Stopping() const {
  std::lock_guard lock(stopLock);
  return stopping;
}

bool Worker::Stopped() const {
  std::lock_guard lock(stopLock);
  return stopped;
}

float Worker::Progress() const {
  std::lock_guard lock(progressLock);
  return progress;
}

void Worker::SetProgress(float value) {
  std::lock_guard lock(progressLock);
  progress = value;
}

void Worker::SetStopped() {
  {
    std::lock_guard lock(stopLock);
    stopped = true;
  }
  // Called after the lock is released, since a callback asking Stopped() would otherwise deadlock
  // on the non-recursive mutex.
  if (OnStopped) OnStopped();
}

}  // namespace Tessary
