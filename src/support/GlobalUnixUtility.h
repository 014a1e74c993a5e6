#pragma once
// The server's Unix time, read from a time endpoint with the form POST
// "function=GetUnixTimeStamp" (the endpoint answers the bare decimal stamp, or an error token,
// "+" and a message), and differences against it. `timeout` is in milliseconds.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Routine.h"
#include "support/SystemServices.h"

class GlobalUnixUtility {
 public:
  // The stamp, or -1 when it could not be read. `retrievalMethod` is ignored: always a POST.
  static std::int64_t GetServerUnixTimeStampBlocking(const std::string& endPoint,
                                                     const SystemServices::HTTPMethod& retrievalMethod, int timeout);
  // Calls `callback` with the stamp, or with -1 when the endpoint refused or answered something
  // that is not a stamp; not at all when the request itself failed.
  static Platform::Routine GetServerUnixTimeStampAsync(std::string endPoint, SystemServices::HTTPMethod retrievalMethod,
                                                       int timeout, std::function<void(std::int64_t)> callback);

  // Server time minus `unixTimeStamp` (both read in the caller's unit; a failed read counts as
  // the stamp -1).
  static std::chrono::milliseconds GetUnixTimeDiffFromServerBlocking(std::int64_t unixTimeStamp,
                                                                     const std::string& endPoint, int timeout,
                                                                     bool isInMillis);
  static Platform::Routine GetUnixTimeDiffFromServerAsync(
      std::int64_t unixTimeStamp, std::string endPoint, int timeout,
      std::function<void(std::optional<std::chrono::milliseconds>)> callback, bool isInMillis);

  static bool CanGetServerTimeBlockingCheck(const std::string& endPoint);
  static Platform::Routine CanGetServerTimeAsyncCheck(std::string endPoint, std::function<void(bool)> callback);
};
