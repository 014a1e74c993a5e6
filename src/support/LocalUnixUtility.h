#pragma once
// The device clock as a Unix timestamp (UTC), and differences against it. The device clock is
// the platform's clock, so the headless game and tests see their virtual time here.
#include <chrono>
#include <cstdint>

class LocalUnixUtility {
 public:
  // Seconds, or milliseconds with getInMillis.
  static std::int64_t GetLocalUnixTimestamp(bool getInMillis);
  // Now minus the stamp, in the stamp's unit.
  static std::int64_t GetUnixTimeDifferenceFromCurrent(std::int64_t unixTimeStamp, bool isInMillis);
  // The same difference as a time span (now minus the stamp's instant).
  static std::chrono::milliseconds GetDateTimeUnixTimeDifferenceFromCurrent(std::int64_t unixTimeStamp,
                                                                            bool isInMillis);
};
