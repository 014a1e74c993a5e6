#pragma once
// The batches of analytics events waiting for the collector: one file per batch in a folder of
// the data directory, "analytics-queue/<sequence>-<batch id>.json", written in one step (a crash
// leaves a whole batch or none). A batch leaves the folder only when the collector has
// acknowledged it (Remove) or refused it for good (SetAside, into "refused/", kept for a look).
// One thread adds, another takes; the file system keeps them apart.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class AnalyticsQueue {
 public:
  static constexpr const char* kFolder = "analytics-queue";  // inside the data directory
  // Beyond this many batches the oldest are dropped (logged): a device offline for months must
  // not fill its storage.
  static constexpr std::size_t kDefaultMaxBatches = 20000;

  explicit AnalyticsQueue(std::size_t maxBatches = kDefaultMaxBatches);

  struct Entry {
    std::string name;  // file name inside the folder
    std::string batchId;
  };

  // Queues a batch; false (logged) when it could not be written.
  bool Add(const std::string& batchId, const std::string& body);
  // Every queued batch, oldest first.
  std::vector<Entry> Pending() const;
  std::optional<std::string> Read(const Entry& entry) const;  // the batch's body; none when unreadable
  bool Remove(const Entry& entry);                            // the collector acknowledged it
  bool SetAside(const Entry& entry);                   // the collector refused it for good: moved into "refused/"
  std::size_t Count() const { return count_.load(); }  // batches queued

  // A new random batch or install id: 32 lower-case hex digits from the system's entropy, so
  // that a replayed random seed never makes two batches look the same to the collector.
  static std::string NewId();

 private:
  bool EnsureFolder() const;
  std::size_t maxBatches_;
  std::uint64_t nextSequence_ = 1;
  std::atomic<std::size_t> count_{0};
};

}  // namespace Platform
