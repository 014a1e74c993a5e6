#pragma once
// The game's one HTTP client (on libcurl; curl itself stays inside src/platform/net). Two ways
// to send a request:
//   SendBlocking  runs the exchange on the calling thread and returns its outcome; it blocks
//                 only that thread (never call it from the main loop unless a frozen frame is
//                 what you want).
//   SendAsync     hands the request to the network worker thread, which runs every request at
//                 once on a curl multi handle; `done` then runs on the main loop (posted to
//                 MainQueue(), drained each frame). The frame never waits on the network.
// Only http and https URLs are fetched; redirects are followed (http and https only).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

// Without a time-out of its own a request gives up after this long: a server that never
// answers must not hold a request (or a blocked caller) for ever.
inline constexpr long kDefaultTimeoutMs = 100000;

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, ...
  std::string url;
  // Sent in this order; a later header of the same name (any case) replaces an earlier one in
  // its place. Headers whose name or value holds a line break are dropped (logged): they would
  // smuggle extra headers into the request.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body, sent with its Content-Length (an empty body sends "Content-Length: 0"); none
  // sends no body and no Content-Length.
  std::optional<std::string> body;
  std::optional<long> timeoutMs;  // the whole exchange; none: kDefaultTimeoutMs
  bool acceptCompressed = false;  // ask for gzip or deflate and hand back the decoded body
  // A body longer than this ends the exchange as Failed, so an answer from an untrusted server
  // cannot fill the memory; none: no limit.
  std::optional<std::size_t> maxBodyBytes;

  // Adds or replaces a header (see `headers`).
  void SetHeader(const std::string& name, const std::string& value);
};

struct HttpResponse {
  enum class Outcome {
    Completed,  // a whole response arrived (whatever its status)
    TimedOut,   // the time-out ran out first
    Failed,     // any other transport failure: bad URL, no route, refused, reset, garbled answer
  };
  Outcome outcome = Outcome::Failed;
  long status = 0;         // the last response's status code; 0 when none arrived
  std::string statusLine;  // "HTTP/1.1 404 Not Found", without the line break
  std::string reason;      // "Not Found" (the standard phrase when the server sent none)
  std::string body;        // decoded when compressed
  std::string error;       // the transport's message when the outcome is not Completed

  bool Completed() const { return outcome == Outcome::Completed; }
};

HttpResponse SendBlocking(const HttpRequest& request);
void SendAsync(HttpRequest request, std::function<void(const HttpResponse&)> done);

// RFC 3986 percent-encoding: unreserved characters stay, every other byte becomes "%XX" with
// upper-case hex digits.
std::string UrlEscape(std::string_view text);

// The standard reason phrase of a status code ("Not Found"), or "" for one it does not know.
std::string StandardReason(long status);

}  // namespace Platform::Net
