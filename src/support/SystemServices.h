#pragma once
// One-shot HTTP requests for any caller, a query-string builder, a reachability check and Unix
// time conversions. Every outcome reaches the caller through its callback, exactly once: a
// response text, or an error text that starts with one of the tokens of `regexPatterns`
// followed at once by a description (so "starts with '<'" tells failure from success).
//
// Three shapes of request:
//   Routine...   a routine the caller starts on one of its components (StartRoutine) or awaits
//                inside its own routine; the exchange runs on the network worker, and the
//                callback runs on the main loop when it is over. Never blocks a frame.
//   Blocking...  runs on the calling thread and returns after the callback ran.
//   ...Async     like the routine forms (an awaitable routine that ends after the callback).
// A routine stopped before the answer (its component gone) never calls its callback.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Routine.h"

// An instant, with how the device's calendar (its time zone) reads it.
struct UnixDateTime {
  std::int64_t unixMilliseconds = 0;
  Platform::LocalDateTime local;
};

class SystemServices {
 public:
  struct RegexPatterns {
    std::string netError;
    std::string nullOrEmpty;
    std::string generalError;
    std::string apiMistmatch;
    std::string parametersMismatch;
  };
  static RegexPatterns regexPatterns;
  // Fills `regexPatterns`; every request entry point calls it first.
  static void SetPatterns();

  enum class HTTPMethods { GET = 0, POST = 1, PUT = 2 };
  class HTTPMethod {
   public:
    explicit HTTPMethod(HTTPMethods method);
    std::string methodName;  // "GET", "POST", "PUT"
  };

  // Pairs in the order they are sent.
  using KeyValues = std::vector<std::pair<std::string, std::string>>;
  // (text, status code): the code is 0 when no response arrived.
  using ResponseCallback = std::function<void(const std::string& text, long code)>;
  // (text, status): no status when the request failed before a status could be read.
  using RequestCallback = std::function<void(const std::string& text, std::optional<long> status)>;

  // GET and POST of raw bytes; `timeout` in whole seconds. An HTTP error status (400 and up) or
  // a transport failure answers "<neterror>" and the transport's message; an empty body
  // "<nullorempty>Error! server returned an empty response."; otherwise the body.
  static Platform::Routine RoutineGETRequest(std::string encodedUrl, ResponseCallback callback,
                                             std::optional<int> timeout = {}, KeyValues headers = {});
  static void BlockingGETRequest(const std::string& encodedUrl, const ResponseCallback& callback,
                                 std::optional<int> timeout = {}, const KeyValues& headers = {});
  // The body is `data` exactly, sent as a form unless a header of the caller's says otherwise.
  static Platform::Routine RoutinePOSTRequest(std::string baseUrl, ResponseCallback callback, std::string data,
                                              std::optional<int> timeout = {}, KeyValues headers = {});
  static void BlockingPOSTRequest(const std::string& baseUrl, const ResponseCallback& callback, const std::string& data,
                                  std::optional<int> timeout = {}, const KeyValues& headers = {});

  // A request with form or query parameters (a GET carries them in the URL, other methods in
  // the body); `timeout` in milliseconds; compressed answers are accepted and decoded.
  // Status 200 answers the body; another status that arrives as a response "<neterror>" and
  // its reason phrase, with the status. Failures carry no status: a time-out or an HTTP error
  // status (400 and up) answers "<generalerror>", any other transport failure "<neterror>",
  // each followed by the failure's description.
  static void SendHTTPRequestBlocking(const std::string& baseUrl, const HTTPMethod& method,
                                      const RequestCallback& callback,
                                      const std::optional<KeyValues>& requestParameters = {},
                                      const std::string& contentType = "", std::optional<int> timeout = {},
                                      const std::optional<KeyValues>& headers = {});
  static Platform::Routine SendHTTPRequestAsync(std::string baseUrl, HTTPMethod method, RequestCallback callback,
                                                std::optional<KeyValues> requestParameters = {},
                                                std::string contentType = "", std::optional<int> timeout = {},
                                                std::optional<KeyValues> headers = {});

  // "key=value&key=value", both percent-encoded (RFC 3986); "" for no pairs.
  static std::string GetQueryStringFromKeyValues(const KeyValues& keyValues);

  // GET with no parameters: true exactly when the status is 200.
  static void BlockingReachabilityCheck(const std::string& url, const std::function<void(bool)>& callback);
  static Platform::Routine AsyncReachabilityCheck(std::string testUrl, std::function<void(bool)> callback);

  static bool IsSuccessStatusCode(long code) { return code >= 200 && code <= 299; }
  static UnixDateTime UnixTimeStampToDateTime(std::int64_t unixTimeStamp, bool isInMillis);
  static std::int64_t DateTimeToUnixTimeStamp(const UnixDateTime& dateTime, bool getInMillis);
};
