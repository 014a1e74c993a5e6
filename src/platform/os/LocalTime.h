#pragma once
// The system clock and calendar: wall time, the broken-down local (or UTC) time of an instant, and
// the names the system gives its time zone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Os {

struct CalendarTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int dayOfYear = 1;  // 1 for January 1st
};

// Milliseconds since the Unix epoch, from the system's real-time clock.
std::int64_t WallMilliseconds();
// The calendar time of `unixSeconds` in the device's time zone, or in UTC; nothing when the
// system cannot represent it.
std::optional<CalendarTime> BreakDown(std::int64_t unixSeconds, bool utc);
// What the system says its zone is, most authoritative first (the TZ setting, /etc/timezone, the
// zone the /etc/localtime link points into); entries may be empty or not zone names at all.
std::vector<std::string> TimeZoneNames();

}  // namespace Platform::Os
