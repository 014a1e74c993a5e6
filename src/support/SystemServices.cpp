/*
 * Sends HTTP requests and turns each outcome into one callback call, and converts between Unix
 * stamps and calendar time. A request passes through three steps: a builder makes it from the
 * arguments, the transport carries it out, and an answering function sorts the response into a
 * text and a status. Blocking and routine forms share the builders and answering functions, so
 * they report alike and differ mainly in how they wait. The plain forms and the parameter forms
 * have separate pairs of these, with different timeout units and error rules. The error tokens are
 * shared static state that each request entry point fills before use.
 */
#include "support/SystemServices.h"

#include <limits>
#include <memory>

#include "platform/net/HttpClient.h"

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;

SystemServices::RegexPatterns SystemServices::regexPatterns;

void SystemServices::SetPatterns() {
  // The values are matched by position, so their order must follow the fields of RegexPatterns.
  regexPatterns = {"<neterror>", "<nullorempty>", "<generalerror>", "<apimismatch>", "<parametersmismatch>"};
}

// A value outside the three listed leaves the name empty.
SystemServices::HTTPMethod::HTTPMethod(HTTPMethods method) {
  switch (method) {
    case HTTPMethods::GET:
      methodName = "GET";
      break;
    case HTTPMethods::POST:
      methodName = "POST";
      break;
    case HTTPMethods::PUT:
      methodName = "PUT";
      break;
  }
}

namespace {

using KeyValues = SystemServices::KeyValues;

// The outcome of an exchange on the network worker, filled in on the main loop.
using Reply = std::shared_ptr<std::optional<HttpResponse>>;

Reply Start(HttpRequest request) {
  auto reply = std::make_shared<std::optional<HttpResponse>>();
  // The handler holds its own share of the reply slot, so an answer that comes after the waiting
  // routine was stopped still has somewhere to be written.
  Platform::Net::SendAsync(std::move(request), [reply](const HttpResponse& response) { *reply = response; });
  return reply;
}

// Waits for the reply. (Awaited as a named object: this compiler mishandles temporaries that
// own resources inside a co_await expression.)
Platform::WaitUntil Arrival(const Reply& reply) {
  // Becomes true once the handler has stored a response, failed ones included, so routines can
  // read the reply without a further check after the wait.
  return Platform::WaitUntil([reply] { return reply->has_value(); });
}

// ---- The plain GET and POST forms ----

HttpRequest PlainRequest(const char* method, const std::string& url, std::optional<int> timeoutSeconds,
                         const KeyValues& headers, const std::string* body) {
  HttpRequest request;
  request.method = method;
  request.url = url;
  // A missing, zero or negative timeout leaves the request's own default in place. Here the unit
  // is seconds: 5 becomes 5000 ms.
  if (timeoutSeconds && *timeoutSeconds > 0) request.timeoutMs = long(*timeoutSeconds) * 1000;
  // Null means no body and no form Content-Type, as for a GET; a pointer to an empty string is
  // still a POST with a form type.
  if (body) {
    request.body = *body;
    // Before the caller's headers, so that a Content-Type of theirs replaces it.
    request.SetHeader("Content-Type", "application/x-www-form-urlencoded");
  }
  // Applied last, so the caller's headers have the final word.
  for (const auto& [name, value] : headers) request.SetHeader(name, value);
  return request;
}

// The order of the tests matters: a transport failure or an error status is reported as such even
// when the body is empty, and only then does an empty body count as an error of its own.
void AnswerPlain(const HttpResponse& response, const SystemServices::ResponseCallback& callback) {
  if (!callback) return;
  const auto& tokens = SystemServices::regexPatterns;
  const long code = response.status;
  if (!response.Completed()) {
    callback(tokens.netError + response.error, code);
  } else if (code >= 400) {
    // The status line is used as received when there is one; otherwise a similar text is put
    // together, such as "HTTP 404 Not Found".
    callback(tokens.netError + (response.statusLine.empty() ? "HTTP " + std::to_string(code) + " " + response.reason
                                                            : response.statusLine),
             code);
  } else if (response.body.empty()) {
    callback(tokens.nullOrEmpty + "Error! server returned an empty response.", code);
  } else {
    callback(response.body, code);
  }
}

// ---- The parameter forms ----

HttpRequest ParameterRequest(const std::string& baseUrl, const SystemServices::HTTPMethod& method,
                             const std::optional<KeyValues>& parameters, const std::string& contentType,
                             std::optional<int> timeoutMs, const std::optional<KeyValues>& headers, bool blocking) {
  // The method's name decides where the parameters go: into the URL for "GET", into the body for
  // the others.
  const bool get = method.methodName == "GET";
  HttpRequest request;
  request.method = method.methodName;
  request.url = baseUrl;
  // The question mark is added here, so the base URL must come without a query of its own.
  if (parameters && get) request.url += "?" + SystemServices::GetQueryStringFromKeyValues(*parameters);
  // Milliseconds, unlike in PlainRequest: 5 here means 5 ms.
  if (timeoutMs && *timeoutMs > 0) request.timeoutMs = *timeoutMs;
  request.acceptCompressed = true;
  // Set before the caller's headers, so a Content-Type among those takes its place.
  if (!contentType.empty()) request.SetHeader("Content-Type", contentType);
  if (headers)
    for (const auto& [name, value] : *headers) request.SetHeader(name, value);
  if (parameters && !get)
    request.body = SystemServices::GetQueryStringFromKeyValues(*parameters);
  else if (!get && blocking)
    request.body = std::string();  // "Content-Length: 0"
  return request;
}

// A failure's description: its kind, then the transport's message.
std::string FailureText(const char* kind, const std::string& message) { return std::string(kind) + ": " + message; }

// Unlike AnswerPlain, this hands over an empty body with status 200 as a success with empty text.
void AnswerParameters(const HttpResponse& response, const SystemServices::RequestCallback& callback) {
  if (!callback) return;
  const auto& tokens = SystemServices::regexPatterns;
  // Tested before the general transport check, which would otherwise report a time-out with the
  // network token.
  if (response.outcome == HttpResponse::Outcome::TimedOut) {
    callback(tokens.generalError + FailureText("HttpTimeoutError", response.error), std::nullopt);
  } else if (!response.Completed()) {
    callback(tokens.netError + FailureText("HttpTransportError", response.error), std::nullopt);
  } else if (response.status >= 400) {
    // Status 404 gives "<generalerror>HttpStatusError: The remote server returned an error: (404)
    // Not Found." and no status, so a caller finds the number only in the text.
    callback(tokens.generalError +
                 FailureText("HttpStatusError", "The remote server returned an error: (" +
                                                    std::to_string(response.status) + ") " + response.reason + "."),
             std::nullopt);
  } else if (response.status == 200) {
    callback(response.body, 200);
  } else {
    // Other statuses below 400 arrive here and their body is not passed on: 204 gives
    // "<neterror>No Content" with status 204.
    callback(tokens.netError + response.reason, response.status);
  }
}

// Division that rounds down where C++ rounds towards zero, for positive divisors as used here. For
// -1500 / 1000 the quotient is -1 with a remainder, and the signs differ, so the result is -2.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// The arguments are taken by value because the routine is suspended during the exchange, when
// references to the caller's temporaries would dangle. The other routine forms do the same.
Platform::Routine SystemServices::RoutineGETRequest(std::string encodedUrl, ResponseCallback callback,
                                                    std::optional<int> timeout, KeyValues headers) {
  SetPatterns();
  Reply reply = Start(PlainRequest("GET", encodedUrl, timeout, headers, nullptr));
  Platform::WaitUntil arrival = Arrival(reply);
  co_await arrival;
  AnswerPlain(**reply, callback);
}

void SystemServices::BlockingGETRequest(const std::string& encodedUrl, const ResponseCallback& callback,
                                        std::optional<int> timeout, const KeyValues& headers) {
  SetPatterns();
  AnswerPlain(Platform::Net::SendBlocking(PlainRequest("GET", encodedUrl, timeout, headers, nullptr)), callback);
}

Platform::Routine SystemServices::RoutinePOSTRequest(std::string baseUrl, ResponseCallback callback, std::string data,
                                                     std::optional<int> timeout, KeyValues headers) {
  SetPatterns();
  // The address is needed only while the request is built, since PlainRequest copies the text into
  // it.
  Reply reply = Start(PlainRequest("POST", baseUrl, timeout, headers, &data));
  Platform::WaitUntil arrival = Arrival(reply);
  co_await arrival;
  AnswerPlain(**reply, callback);
}

void SystemServices::BlockingPOSTRequest(const std::string& baseUrl, const ResponseCallback& callback,
                                         const std::string& data, std::optional<int> timeout,
                                         const KeyValues& headers) {
  SetPatterns();
  AnswerPlain(Platform::Net::SendBlocking(PlainRequest("POST", baseUrl, timeout, headers, &data)), callback);
}

void SystemServices::SendHTTPRequestBlocking(const std::string& baseUrl, const HTTPMethod& method,
                                             const RequestCallback& callback,
                                             const std::optional<KeyValues>& requestParameters,
                                             const std::string& contentType, std::optional<int> timeout,
                                             const std::optional<KeyValues>& headers) {
  SetPatterns();
  // The last argument marks the blocking form, which gives a non-GET request without parameters an
  // explicit empty body.
  HttpRequest request = ParameterRequest(baseUrl, method, requestParameters, contentType, timeout, headers, true);
  AnswerParameters(Platform::Net::SendBlocking(request), callback);
}

Platform::Routine SystemServices::SendHTTPRequestAsync(std::string baseUrl, HTTPMethod method, RequestCallback callback,
                                                       std::optional<KeyValues> requestParameters,
                                                       std::string contentType, std::optional<int> timeout,
                                                       std::optional<KeyValues> headers) {
  SetPatterns();
  Reply reply = Start(ParameterRequest(baseUrl, method, requestParameters, contentType, timeout, headers, false));
  Platform::WaitUntil arrival = Arrival(reply);
  co_await arrival;
  AnswerParameters(**reply, callback);
}

std::string SystemServices::GetQueryStringFromKeyValues(const KeyValues& keyValues) {
  std::string query;
  for (const auto& [key, value] : keyValues) {
    // Works for empty pairs too: each pair adds at least "=", so the query is non-empty from the
    // second pair on.
    if (!query.empty()) query += '&';
    // Keys are escaped as well as values: a key holding "&", "=" or "#" must not change what
    // the request asks for.
    query += Platform::Net::UrlEscape(key) + "=" + Platform::Net::UrlEscape(value);
  }
  return query;
}

void SystemServices::BlockingReachabilityCheck(const std::string& url, const std::function<void(bool)>& callback) {
  // Capturing the callback by reference is enough here, because the request has been answered
  // before this call returns.
  SendHTTPRequestBlocking(
      url, HTTPMethod(HTTPMethods::GET),
      [&callback](const std::string&, std::optional<long> status) {
        // Failures come without a status and so count as unreachable, as do other success codes
        // such as 204.
        if (callback) callback(status && *status == 200);
      },
      std::nullopt, "application/json");
}

Platform::Routine SystemServices::AsyncReachabilityCheck(std::string testUrl, std::function<void(bool)> callback) {
  // Captured by value, unlike in the blocking check, because the answer comes after a suspension.
  RequestCallback answer = [callback](const std::string&, std::optional<long> status) {
    if (callback) callback(status && *status == 200);
  };
  Platform::Routine request =
      SendHTTPRequestAsync(testUrl, HTTPMethod(HTTPMethods::GET), std::move(answer), std::nullopt, "application/json");
  // Waits for the inner request, so this routine ends only after the callback has run.
  co_await request;
}

UnixDateTime SystemServices::UnixTimeStampToDateTime(std::int64_t unixTimeStamp, bool isInMillis) {
  // The largest number of seconds that can be multiplied by 1000 without overflowing 64 bits.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000;
  UnixDateTime out;
  if (isInMillis)
    out.unixMilliseconds = unixTimeStamp;
  else  // saturates instead of wrapping round for stamps no calendar reaches
    out.unixMilliseconds = unixTimeStamp > kLimit    ? kLimit * 1000
                           : unixTimeStamp < -kLimit ? -kLimit * 1000
                                                     : unixTimeStamp * 1000;
  // Rounding down keeps instants before 1970 in the right second: -1 ms belongs to second -1,
  // where plain division would give 0.
  out.local = Platform::Clock::LocalTimeOf(FloorDiv(out.unixMilliseconds, 1000));
  return out;
}

std::int64_t SystemServices::DateTimeToUnixTimeStamp(const UnixDateTime& dateTime, bool getInMillis) {
  // Reads only the millisecond count; the local calendar fields have no influence. In seconds the
  // fraction is dropped downwards: 1999 ms gives 1 and -1 ms gives -1.
  return getInMillis ? dateTime.unixMilliseconds : FloorDiv(dateTime.unixMilliseconds, 1000);
}
