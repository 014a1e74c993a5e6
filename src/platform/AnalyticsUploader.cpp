/*
 * Runs a detached thread that lists the queue, posts each batch in turn and lets the answer decide
 * whether the batch is removed, set aside or tried again. The thread and the uploader object share
 * one State, whose mutex guards the flags and the counters and whose condition variable carries
 * both directions: new work and stop requests to the thread, and "queue empty" back to waiters. An
 * empty queue puts the thread to sleep until Notify or destruction, so Notify must follow the
 * adding of a batch.
 */
#include "platform/AnalyticsUploader.h"

#include <algorithm>
#include <condition_variable>
#include <future>
#include <mutex>
#include <random>
#include <thread>

#include "platform/AnalyticsQueue.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Platform {

bool IsUploadUrl(const std::string& url) {
  for (std::string_view scheme : {"http://", "https://"})
    if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) {
      char first = url[scheme.size()];
      return first != '/' && first != '?' && first != '#' && url.find_first_of(" \r\n\t") == std::string::npos;
    }
  return false;
}

// Owned jointly by the uploader and its thread, so a request that outlasts the uploader still has
// valid data. The queue, url, post and timing are set before the thread starts and not reassigned
// after, so they are read without the lock.
struct AnalyticsUploader::State {
  std::shared_ptr<AnalyticsQueue> queue;
  std::string url;
  Post post;
  Timing timing;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  bool stop = false;
  bool wake = false;
  bool empty = false;
  Stats stats;
  std::promise<void> finished;

  // Sleeps for `pause`, or until told to stop. True when it should go on.
  bool Rest(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex);
    // Notify signals the same condition, but the test looks at `stop` alone, so a new batch does
    // not cut a retry pause short.
    changed.wait_for(lock, pause, [&] { return stop; });
    return !stop;
  }
  bool Stopping() {
    std::lock_guard lock(mutex);
    return stop;
  }

  enum class Verdict { Acknowledged, Refused, Retry };

  Verdict Judge(const Reply& reply, const std::string& batchId) const {
    if (!reply.completed) return Verdict::Retry;
    if (reply.status >= 200 && reply.status < 300) {
      auto answer = JsonValue::Parse(reply.body);
      // A 2xx without the right id, such as a login page from a public network, proves nothing
      // about the batch, so it is sent again.
      return answer && answer->Get("ack").AsString() == batchId ? Verdict::Acknowledged : Verdict::Retry;
    }
    // For example, 400 and 404 are refusals, while 429, 503 and an unfollowed 302 are retried.
    bool permanent = reply.status >= 400 && reply.status < 500 && reply.status != 408 && reply.status != 429;
    return permanent ? Verdict::Refused : Verdict::Retry;
  }

  void Run() {
    std::minstd_rand jitter{std::random_device{}()};
    int failures = 0;
    while (!Stopping()) {
      auto pending = queue->Pending();
      if (pending.empty()) {
        std::unique_lock lock(mutex);
        // Set under the lock before the signal, so WaitUntilEmpty sees the flag when it wakes.
        empty = true;
        changed.notify_all();
        // `wake` stays set until it is consumed here, so a Notify that came between the listing
        // and this wait is not lost; at worst it costs one more listing.
        changed.wait(lock, [&] { return stop || wake; });
        wake = false;
        empty = false;
        continue;
      }
      for (const auto& entry : pending) {
        if (Stopping()) break;
        auto body = queue->Read(entry);
        if (!body) {
          Log::Warning("[Analytics] Unreadable queued batch " + entry.name + " set aside");
          queue->SetAside(entry);
          continue;
        }
        // No lock is held during the post, so Notify, GetStats and the destructor do not have to
        // wait for the network.
        Verdict verdict = Judge(post(url, *body), entry.batchId);
        if (verdict == Verdict::Acknowledged) {
          queue->Remove(entry);
          failures = 0;
          std::lock_guard lock(mutex);
          ++stats.sent;
          continue;
        }
        if (verdict == Verdict::Refused) {
          Log::Warning("[Analytics] The collector refused batch " + entry.batchId + "; set aside");
          queue->SetAside(entry);
          std::lock_guard lock(mutex);
          ++stats.refused;
          continue;
        }
        {
          std::lock_guard lock(mutex);
          ++stats.failed;
        }
        ++failures;
        // From 2000 ms the pauses run 2 s, 4 s, 8 s; the tenth failure gives 2000 * 512 =
        // 1,024,000 ms, which the default ceiling cuts to 600,000. Capping the shift at 20 keeps
        // the product from overflowing in a long outage.
        auto pause = timing.firstRetry * (1LL << std::min(failures - 1, 20));
        pause = std::min<std::chrono::milliseconds>(pause, timing.maxRetry);
        // Up to a fifth either way, so that many devices back from one outage do not come at once.
        std::uniform_real_distribution<double> spread(0.8, 1.2);
        // The spread comes after the ceiling, so a pause of 10 minutes can last from 8 to 12.
        Rest(std::chrono::milliseconds(std::int64_t(double(pause.count()) * spread(jitter))));
        break;  // the oldest goes first again
      }
    }
  }
};

AnalyticsUploader::AnalyticsUploader(std::shared_ptr<AnalyticsQueue> queue, std::string url, Post post, Timing timing)
    : state_(std::make_shared<State>()) {
  state_->queue = std::move(queue);
  state_->url = std::move(url);
  state_->post = std::move(post);
  state_->timing = timing;
  // The lambda holds its own copy of the pointer, which keeps State alive after the uploader is
  // gone.
  std::thread([state = state_] {
    state->Run();
    state->finished.set_value();
  }).detach();
}

AnalyticsUploader::~AnalyticsUploader() {
  auto done = state_->finished.get_future();
  {
    std::lock_guard lock(state_->mutex);
    // Changed under the mutex, so the thread cannot check the flag, miss the signal and then sleep
    // on.
    state_->stop = true;
  }
  state_->changed.notify_all();
  // The grace is half a second; an idle or resting thread wakes at once and finishes well within
  // it.
  if (done.wait_for(std::chrono::milliseconds(500)) != std::future_status::ready)
    Log::Info("[Analytics] An upload was still under way at shutdown; its batch stays queued unless acknowledged");
}

void AnalyticsUploader::Notify() {
  {
    std::lock_guard lock(state_->mutex);
    state_->wake = true;
  }
  state_->changed.notify_all();
}

AnalyticsUploader::Stats AnalyticsUploader::GetStats() const {
  std::lock_guard lock(state_->mutex);
  return state_->stats;
}

bool AnalyticsUploader::WaitUntilEmpty(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->mutex);
  // Both tests are needed: `empty` tells that the thread's last listing found nothing, and the
  // count catches a batch added since then.
  return state_->changed.wait_for(lock, timeout, [&] { return state_->empty && state_->queue->Count() == 0; });
}

}  // namespace Platform
