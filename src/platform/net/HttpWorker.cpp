// The network worker: one thread that runs every asynchronous request at once on a curl multi
// handle and posts each outcome to the main loop's queue. It starts with the first request and
// stops at exit (requests still running then are dropped without an answer).
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/net/HttpTransfer.h"
#include "platform/net/MainThreadQueue.h"

namespace Platform::Net {

namespace {

using Done = std::function<void(const HttpResponse&)>;

class HttpWorker {
 public:
  static HttpWorker& Instance() {
    static HttpWorker worker;
    return worker;
  }

  void Submit(HttpRequest request, Done done) {
    if (!multi_) {
      HttpResponse failed;
      failed.error = "the network worker is not running";
      Answer(std::move(done), std::move(failed));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back({std::move(request), std::move(done)});
    }
    curl_multi_wakeup(multi_);
  }

  ~HttpWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    if (multi_) curl_multi_wakeup(multi_);
    if (thread_.joinable()) thread_.join();
    for (auto& [easy, active] : active_) curl_multi_remove_handle(multi_, easy);
    active_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }

 private:
  struct Pending {
    HttpRequest request;
    Done done;
  };
  struct Active {
    std::unique_ptr<HttpTransfer> transfer;
    Done done;
  };

  HttpWorker() {
    // The queue the answers go to must outlive this worker at exit: made first, it goes last.
    MainQueue();
    EnsureCurlReady();
    multi_ = curl_multi_init();
    if (!multi_) {
      Log::Error("[Http] The network worker could not start: requests will fail");
      return;
    }
    thread_ = std::thread([this] { Run(); });
  }

  static void Answer(Done done, HttpResponse response) {
    MainQueue().Post([done = std::move(done), response = std::move(response)] { done(response); });
  }

  // Moves newly submitted requests into the multi handle; false once asked to stop.
  bool TakeIncoming() {
    std::vector<Pending> batch;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return false;
      batch.swap(incoming_);
    }
    for (auto& p : batch) {
      auto transfer = std::make_unique<HttpTransfer>(std::move(p.request));
      CURL* easy = transfer->Handle();
      if (!easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        Answer(std::move(p.done), transfer->SetupFailure());
        continue;
      }
      active_[easy] = {std::move(transfer), std::move(p.done)};
    }
    return true;
  }

  void Run() {
    while (TakeIncoming()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        auto it = active_.find(easy);
        curl_multi_remove_handle(multi_, easy);
        if (it == active_.end()) continue;
        Answer(std::move(it->second.done), it->second.transfer->Finish(code));
        active_.erase(it);
      }
      // Sleeps until a socket is ready, a time-out is due or Submit wakes it.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<Pending> incoming_;
  bool stop_ = false;
  std::unordered_map<CURL*, Active> active_;
  std::thread thread_;
};

}  // namespace

void SendAsync(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  if (!done) done = [](const HttpResponse&) {};
  HttpWorker::Instance().Submit(std::move(request), std::move(done));
}

}  // namespace Platform::Net
