/*
 * Reads the platform's clock in the unit asked for and subtracts a stamp from it, so past stamps
 * give positive differences and future ones negative.
 */
#include "support/LocalUnixUtility.h"

#include "platform/Clock.h"
#include "support/SystemServices.h"

std::int64_t LocalUnixUtility::GetLocalUnixTimestamp(bool getInMillis) {
  return getInMillis ? Platform::Clock::WallMilliseconds() : Platform::Clock::UnixSeconds();
}

std::int64_t LocalUnixUtility::GetUnixTimeDifferenceFromCurrent(std::int64_t unixTimeStamp, bool isInMillis) {
  return GetLocalUnixTimestamp(isInMillis) - unixTimeStamp;
}

std::chrono::milliseconds LocalUnixUtility::GetDateTimeUnixTimeDifferenceFromCurrent(std::int64_t unixTimeStamp,
                                                                                     bool isInMillis) {
  const auto stamp = SystemServices::UnixTimeStampToDateTime(unixTimeStamp, isInMillis);
  // Both sides are in milliseconds here, even for a stamp given in seconds.
  return std::chrono::milliseconds(Platform::Clock::WallMilliseconds() - stamp.unixMilliseconds);
}
