/*
 * Builds a curl easy handle from a request, collects the answer through callbacks and turns curl's
 * result code into a response. The constructor runs Setup, whose success decides whether Handle
 * gives the handle out; the caller then performs it and calls Finish, or takes SetupFailure.
 * OnHeader and OnBody run while curl performs and write into response_, which Finish moves out, so
 * Finish serves one call per transfer. The object must outlive the transfer, as curl keeps
 * pointers to it, to its error buffer and to the request's body.
 */
#include "platform/net/HttpTransfer.h"

#include <mutex>
#include <utility>

#include "platform/Log.h"

namespace Platform::Net {

namespace {

constexpr long kMaxRedirects = 20;

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

// A failed initialisation is logged but still counts as done, so it is not tried again.
void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("[Http] curl could not be initialised");
  });
}

HttpTransfer::HttpTransfer(HttpRequest request) : request_(std::move(request)) {
  EnsureCurlReady();
  ready_ = Setup();
}

HttpTransfer::~HttpTransfer() {
  // The easy handle goes first, because it refers to the header list until it is cleaned up.
  if (easy_) curl_easy_cleanup(easy_);
  if (headers_) curl_slist_free_all(headers_);
}

bool HttpTransfer::Setup() {
  easy_ = curl_easy_init();
  if (!easy_) {
    setupError_ = "the HTTP transfer could not be made";
    return false;
  }
  CURLcode code = CURLE_OK;
  // Keeps the first failure: later options are skipped, so `code` still names the cause at the
  // end.
  auto set = [&](CURLoption option, auto value) {
    if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
  };
  set(CURLOPT_ERRORBUFFER, errorBuffer_);
  set(CURLOPT_URL, request_.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, kMaxRedirects);
  // Several threads use curl: time-outs must not rely on signals.
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_TIMEOUT_MS, request_.timeoutMs && *request_.timeoutMs > 0 ? *request_.timeoutMs : kDefaultTimeoutMs);
  set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  set(CURLOPT_WRITEDATA, this);
  set(CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  set(CURLOPT_HEADERDATA, this);
  if (request_.acceptCompressed) set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");

  const std::string& method = request_.method;
  // curl does not copy the body, so request_ has to keep it unchanged until the transfer ends. The
  // explicit size lets it hold zero bytes.
  if (request_.body) {
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request_.body->size()));
    set(CURLOPT_POSTFIELDS, request_.body->data());
    if (method != "POST") set(CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method == "GET") {
    set(CURLOPT_HTTPGET, 1L);
  } else {
    set(CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  bool hasExpect = false;
  for (const auto& [name, value] : request_.headers) {
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
      Log::Warning("[Http] Dropped a malformed request header for " + request_.url);
      continue;
    }
    hasExpect = hasExpect || HeaderNamesMatch(name, "Expect");
    // "Name;" is curl's way to send a header with an empty value.
    std::string line = name;
    // A bare "Name:" would instead tell curl to leave that header out, which is how "Expect:" is
    // used below.
    line += value.empty() ? ";" : ": ";
    line += value;
    headers_ = curl_slist_append(headers_, line.c_str());
  }
  // No "100-continue" round trip before a body: small form posts go in one go.
  if (!hasExpect) headers_ = curl_slist_append(headers_, "Expect:");
  set(CURLOPT_HTTPHEADER, headers_);
  if (code != CURLE_OK) {
    setupError_ = curl_easy_strerror(code);
    return false;
  }
  return true;
}

size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  const auto& limit = transfer->request_.maxBodyBytes;
  // Tested before appending: with a limit of 10 and 8 bytes held, a chunk of 2 fits and one of 3
  // ends the transfer. For a compressed answer these are decoded bytes.
  if (limit && transfer->response_.body.size() + size * count > *limit) {
    transfer->tooLarge_ = true;
    return 0;  // curl ends the transfer
  }
  transfer->response_.body.append(data, size * count);
  return size * count;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  std::string_view line = TrimLineEnd(std::string_view(data, size * count));
  // Every response (a redirect, a "100 Continue") starts with its status line: the last wins.
  if (line.substr(0, 5) == "HTTP/") {
    HttpResponse& r = transfer->response_;
    r.statusLine = std::string(line);
    r.reason.clear();
    // In "HTTP/1.1 404 Not Found" codeAt is 8 and reasonAt 12, which leaves "Not Found". "HTTP/1.1
    // 200" has no second space, so the reason stays empty for Finish to fill.
    size_t codeAt = line.find(' ');
    size_t reasonAt = codeAt == std::string_view::npos ? codeAt : line.find(' ', codeAt + 1);
    if (reasonAt != std::string_view::npos) r.reason = std::string(line.substr(reasonAt + 1));
  }
  return size * count;
}

HttpResponse HttpTransfer::Finish(CURLcode code) {
  HttpResponse r = std::move(response_);
  long status = 0;
  // Read after failures too, so a transfer that timed out in mid-body still reports its status.
  if (easy_ && curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) r.status = status;
  if (r.reason.empty()) r.reason = StandardReason(r.status);
  if (code == CURLE_OK) {
    r.outcome = HttpResponse::Outcome::Completed;
    return r;
  }
  r.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpResponse::Outcome::TimedOut : HttpResponse::Outcome::Failed;
  r.error = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
  // An over-long body arrives here as a curl write error; its message is replaced and the partial
  // body dropped. After other failures the part received stays in the response.
  if (tooLarge_) {
    r.error = "the answer is longer than " + std::to_string(*request_.maxBodyBytes) + " bytes";
    r.body.clear();
  }
  return r;
}

// Also answers for a handle that was set up but refused by the multi handle; setupError_ is empty
// then, hence the general message.
HttpResponse HttpTransfer::SetupFailure() const {
  HttpResponse r;
  r.outcome = HttpResponse::Outcome::Failed;
  r.error = setupError_.empty() ? "the HTTP transfer could not be set up" : setupError_;
  return r;
}

}  // namespace Platform::Net
