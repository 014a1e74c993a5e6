#pragma once
// Sends the queued analytics batches to the collector, oldest first, on a thread of its own.
// A batch is removed from the queue only when the collector answers 2xx naming its id
// ({"ack": "<batch id>"}), so a crash or a week offline loses nothing, and a batch sent again
// after a lost answer is recognised by its id at the collector. Failures (no network, time-outs,
// 5xx, 408, 429) are retried after a growing pause (doubling up to a ceiling, with jitter); any
// other 4xx means the collector will never take that batch, which is set aside so the ones
// behind it can go.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class AnalyticsQueue;

class AnalyticsUploader {
 public:
  // What one POST came to: whether an answer arrived, its status and body.
  struct Reply {
    bool completed = false;
    long status = 0;
    std::string body;
  };
  // Sends `body` (a JSON batch) to `url`, blocking the calling (upload) thread.
  using Post = std::function<Reply(const std::string& url, const std::string& body)>;

  struct Timing {
    std::chrono::milliseconds firstRetry{2000};                    // pause after the first failure
    std::chrono::milliseconds maxRetry{std::chrono::minutes(10)};  // the longest pause
  };

  struct Stats {
    std::uint64_t sent = 0;     // batches acknowledged
    std::uint64_t failed = 0;   // attempts that will be retried
    std::uint64_t refused = 0;  // batches set aside
  };

  // Starts the upload thread, which sends what `queue` holds to `url` through `post`.
  AnalyticsUploader(std::shared_ptr<AnalyticsQueue> queue, std::string url, Post post, Timing timing);
  AnalyticsUploader() = delete;
  // Stops the thread. A request still in flight is not waited for beyond a short grace: the
  // thread finishes it on its own (its batch stays queued unless acknowledged).
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // A batch was queued.
  void Notify();
  Stats GetStats() const;  // counts since the start
  // Waits until nothing is queued (true) or the time runs out (false); for tests and benchmarks.
  bool WaitUntilEmpty(std::chrono::milliseconds timeout) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Whether `url` is one the uploader may send to: http or https with a host.
bool IsUploadUrl(const std::string& url);

}  // namespace Platform
