/*
 * Reads a Unix time from an endpoint, either blocking or as an awaited routine, and derives time
 * differences from it. Both ways send the same form POST and pass the answer through ReadStamp,
 * which sorts it into no answer, refusal or stamp. The difference functions build on the two read
 * functions and start from -1, which remains when no stamp arrives. The reachability checks only
 * wrap SystemServices.
 */
#include "support/GlobalUnixUtility.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/Log.h"
#include "platform/TextUtil.h"

namespace {

using Method = SystemServices::HTTPMethod;
using Methods = SystemServices::HTTPMethods;

// Built on first use and shared by both kinds of request, so they send the same form field.
const SystemServices::KeyValues& TimeRequest() {
  static const SystemServices::KeyValues parameters{{"function", "GetUnixTimeStamp"}};
  return parameters;
}
constexpr const char* kFormType = "application/x-www-form-urlencoded";

using Platform::Trim;

// Removes each "token+" so the log shows only the message: with token ERR, "ERR+too late" becomes
// "too late". The loop ends because each pass shortens the text and the marker holds at least the
// plus sign.
std::string WithoutToken(std::string text, const std::string& token) {
  const std::string marker = token + "+";
  for (size_t at; (at = text.find(marker)) != std::string::npos;) text.erase(at, marker.size());
  return text;
}

// The blocking read ignores this result, but the awaited one depends on it: NoAnswer suppresses
// the callback, while Refused still reports -1.
enum class Read { NoAnswer, Refused, Stamp };

// What the endpoint's answer says: nothing usable (the request failed), a refusal (an error
// token, logged), or a stamp. An answer that is neither a token nor a decimal stamp counts as
// a refusal: it is logged, and the stamp stays -1.
Read ReadStamp(const std::string& text, std::optional<long> status, std::int64_t& stamp) {
  // A missing status, any status but 200 and a blank body all count as no answer, and nothing is
  // logged here.
  if (!status || *status != 200 || Trim(text).empty()) return Read::NoAnswer;
  const std::string answer = Trim(text);
  const auto& tokens = SystemServices::regexPatterns;
  // The tokens hold no pattern characters: a regular-expression match anywhere is a find.
  for (const std::string* token : {&tokens.netError, &tokens.apiMistmatch, &tokens.generalError})
    if (answer.find(*token) != std::string::npos) {
      Platform::Log::Warning("Error  " + WithoutToken(answer, *token));
      return Read::Refused;
    }
  // strtoll does not clear errno on success, so an ERANGE left by an earlier call would make a
  // good stamp look out of range.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(answer.c_str(), &end, 10);
  // Three cases fail: a number too large for long long, text with no leading number, and trailing
  // characters, as in "12a", where end stops at the a.
  if (errno == ERANGE || end == answer.c_str() || *end != '\0') {
    Platform::Log::Warning("[GlobalUnixUtility] The time endpoint's answer is not a Unix time: " +
                           answer.substr(0, 80));
    return Read::Refused;
  }
  stamp = value;
  return Read::Stamp;
}

// One unit flag serves both stamps, so the server's answer has to be in the same unit as the
// caller's. The result is negative when the first stamp is the smaller.
std::chrono::milliseconds Difference(std::int64_t later, std::int64_t earlier, bool isInMillis) {
  return std::chrono::milliseconds(SystemServices::UnixTimeStampToDateTime(later, isInMillis).unixMilliseconds -
                                   SystemServices::UnixTimeStampToDateTime(earlier, isInMillis).unixMilliseconds);
}

}  // namespace

std::int64_t GlobalUnixUtility::GetServerUnixTimeStampBlocking(const std::string& endPoint, const Method&,
                                                               int timeout) {
  // ReadStamp writes here only for a valid stamp, so -1 survives every other outcome.
  std::int64_t stamp = -1;
  SystemServices::SendHTTPRequestBlocking(
      endPoint, Method(Methods::POST),
      [&stamp](const std::string& text, std::optional<long> status) { ReadStamp(text, status, stamp); }, TimeRequest(),
      kFormType, timeout);
  return stamp;
}

// The endpoint and callback are taken by value so that they live in the coroutine frame while it
// is suspended.
Platform::Routine GlobalUnixUtility::GetServerUnixTimeStampAsync(std::string endPoint, Method, int timeout,
                                                                 std::function<void(std::int64_t)> callback) {
  // Awaited routines are named objects: this compiler mishandles temporaries that own resources
  // inside a co_await expression.
  SystemServices::RequestCallback answer = [callback](const std::string& text, std::optional<long> status) {
    std::int64_t stamp = -1;
    if (ReadStamp(text, status, stamp) != Read::NoAnswer && callback) callback(stamp);
  };
  Platform::Routine request = SystemServices::SendHTTPRequestAsync(endPoint, Method(Methods::POST), std::move(answer),
                                                                   TimeRequest(), kFormType, timeout);
  co_await request;
}

std::chrono::milliseconds GlobalUnixUtility::GetUnixTimeDiffFromServerBlocking(std::int64_t unixTimeStamp,
                                                                               const std::string& endPoint, int timeout,
                                                                               bool isInMillis) {
  std::int64_t server = GetServerUnixTimeStampBlocking(endPoint, Method(Methods::POST), timeout);
  return Difference(server, unixTimeStamp, isInMillis);
}

Platform::Routine GlobalUnixUtility::GetUnixTimeDiffFromServerAsync(
    std::int64_t unixTimeStamp, std::string endPoint, int timeout,
    std::function<void(std::optional<std::chrono::milliseconds>)> callback, bool isInMillis) {
  // Shared between this frame and the callback handed to the inner routine. It keeps -1 if that
  // callback is not called.
  auto server = std::make_shared<std::int64_t>(-1);
  std::function<void(std::int64_t)> keep = [server](std::int64_t stamp) { *server = stamp; };
  Platform::Routine request = GetServerUnixTimeStampAsync(endPoint, Method(Methods::POST), timeout, std::move(keep));
  co_await request;
  // Runs after a failed read too, and always passes a value, so an empty optional does not signal
  // failure.
  if (callback) callback(Difference(*server, unixTimeStamp, isInMillis));
}

bool GlobalUnixUtility::CanGetServerTimeBlockingCheck(const std::string& endPoint) {
  // Stays false if the check ends without calling back.
  bool reachable = false;
  SystemServices::BlockingReachabilityCheck(endPoint, [&reachable](bool ok) { reachable = ok; });
  return reachable;
}

Platform::Routine GlobalUnixUtility::CanGetServerTimeAsyncCheck(std::string endPoint,
                                                                std::function<void(bool)> callback) {
  // The wrapper lets the caller pass an empty callback.
  std::function<void(bool)> answer = [callback](bool ok) {
    if (callback) callback(ok);
  };
  Platform::Routine check = SystemServices::AsyncReachabilityCheck(endPoint, std::move(answer));
  co_await check;
}
