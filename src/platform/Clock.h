#pragma once
// The device clock: UTC Unix time, the local calendar date, the local time zone's identifier
// and wall-clock milliseconds. Tests (and the headless game) can replace "now" with a fake that
// only moves when told to.
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfYear = 1;  // 1 for January 1st, up to 366
};

class Clock {
 public:
  // Seconds since the Unix epoch (UTC).
  static std::int64_t UnixSeconds();
  // Milliseconds since the Unix epoch.
  static std::int64_t WallMilliseconds();
  // The local date and time now, or of a given Unix time, in the device's time zone (or in the
  // fake offset when one is set).
  static LocalDateTime Now();
  // The local date and time of `unixSeconds`.
  static LocalDateTime LocalTimeOf(std::int64_t unixSeconds);
  // An identifier such as "Europe/Paris": TZ, else /etc/timezone, else the /etc/localtime link;
  // "UTC" when none of them names a zone.
  static std::string TimeZoneId();

  // Fakes. SetFakeNow freezes "now" at the given instant; AdvanceFake moves a frozen "now" on
  // (it does nothing while the real clock is in use). A fake UTC offset (seconds east of UTC)
  // and zone id make local dates independent of the machine.
  static void SetFakeNow(std::int64_t unixMilliseconds);
  static void AdvanceFake(std::int64_t milliseconds);
  static void SetFakeUtcOffset(std::optional<int> secondsEastOfUtc);
  static void SetFakeTimeZoneId(std::optional<std::string> id);
  // Back to the real clock and zone.
  static void ClearFakes();
};

}  // namespace Platform
