#pragma once
// One HTTP exchange on a curl easy handle, set up from an HttpRequest and read back into an
// HttpResponse: what the blocking path (on its caller's thread) and the network worker (inside
// its multi handle) both run. Private to src/platform/net: the only header that includes curl.
#include <curl/curl.h>

#include "platform/net/HttpClient.h"

namespace Platform::Net {

// curl's process-wide set-up, done once (any thread).
void EnsureCurlReady();
// Header names compare without regard to case.
bool HeaderNamesMatch(const std::string& a, const std::string& b);

class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request);  // sets up the handle for `request`
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Null when the handle could not be made or set up; Finish then reports why.
  CURL* Handle() const { return ready_ ? easy_ : nullptr; }
  // The outcome once curl reports the transfer over with `code`.
  HttpResponse Finish(CURLcode code);
  // The outcome of a transfer that could not start.
  HttpResponse SetupFailure() const;

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  bool Setup();

  HttpRequest request_;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  bool ready_ = false;
  bool tooLarge_ = false;
  std::string setupError_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  HttpResponse response_;
};

}  // namespace Platform::Net
