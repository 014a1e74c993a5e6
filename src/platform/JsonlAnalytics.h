#pragma once
// The desktop analytics SDK: every event becomes one JSON line in "analytics.jsonl" in the data
// folder, where a studio (or a curious player) can read it. The main thread only writes the line
// into memory; every `batchEvents` events (and on Flush, which the app calls on pause and quit)
// the batch goes to a writer thread that appends it to the file, starts a new file past
// `rotateBytes` (keeping the last `keepRotated` as analytics.1.jsonl, analytics.2.jsonl, ...),
// and, when an upload address is set, queues the batch for the collector.
//
// Events recorded before Start are kept and written once it is called (or on Flush).
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/AnalyticsSdk.h"
#include "platform/AnalyticsUploader.h"

namespace Platform {

class AnalyticsQueue;

class JsonlAnalytics final : public AnalyticsSdk {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kInstallIdFile = "analytics-install-id";

  struct Settings {
    std::size_t batchEvents = 200;
    std::uintmax_t rotateBytes = 8u << 20;
    int keepRotated = 3;
    // Empty: events stay on this device.
    std::string uploadUrl;
    AnalyticsUploader::Post post;
    AnalyticsUploader::Timing uploadTiming;
  };

  // Writes into the data directory set in AppStorage (which must outlive this object).
  explicit JsonlAnalytics(Settings settings);
  ~JsonlAnalytics() override;

  void SetLogLevel(AnalyticsLogLevel level) override;
  void SetClientVersion(const std::string& version) override;
  void Start() override;
  void RecordEvent(const AnalyticsEvent& event) override;
  void Flush() override;

  // Null when nothing is uploaded.
  AnalyticsUploader* Uploader() const { return uploader_.get(); }
  const std::string& InstallId() const { return installId_; }

 private:
  struct Batch {
    std::string lines;
    std::size_t events = 0;
    std::string client;  // the client version when it was handed over
  };
  void HandOver();
  void WriterLoop();
  void Write(const Batch& batch);
  void Rotate();
  bool OpenFile();
  std::string UploadBody(const std::string& batchId, const Batch& batch) const;

  Settings settings_;
  std::string path_;
  std::string installId_;
  std::string clientVersion_;
  AnalyticsLogLevel logLevel_ = AnalyticsLogLevel::Info;
  bool started_ = false;

  // Main thread.
  Batch pending_;

  // Shared with the writer.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> handed_;
  bool writing_ = false;
  bool stop_ = false;

  // Writer thread.
  std::FILE* file_ = nullptr;
  std::uintmax_t fileSize_ = 0;

  std::shared_ptr<AnalyticsQueue> queue_;
  std::unique_ptr<AnalyticsUploader> uploader_;
  std::thread writer_;
};

}  // namespace Platform
