/*
 * Reads the system clock, splits instants into calendar fields and collects candidate zone names
 * from the environment and two files under /etc.
 */
#include "platform/os/LocalTime.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/os/Files.h"

namespace Platform::Os {
namespace {

// A link to "/usr/share/zoneinfo/Europe/Oslo" gives "Europe/Oslo"; a target without the marker
// gives an empty string.
std::string ZoneFromLocaltimeLink() {
  char target[PATH_MAX];
  ssize_t n = ::readlink("/etc/localtime", target, sizeof target - 1);
  if (n <= 0) return {};
  std::string link(target, std::size_t(n));
  const std::string marker = "zoneinfo/";
  auto at = link.rfind(marker);
  return at == std::string::npos ? std::string() : link.substr(at + marker.size());
}

std::string FirstLine(const std::string& path) {
  auto text = ReadFile(path);
  if (!text) return {};
  // Without a newline, find returns npos and substr keeps the whole text.
  return text->substr(0, text->find('\n'));
}

}  // namespace

std::int64_t WallMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<CalendarTime> BreakDown(std::int64_t unixSeconds, bool utc) {
  std::tm t{};
  std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  bool ok = utc ? ::gmtime_r(&seconds, &t) != nullptr : ::localtime_r(&seconds, &t) != nullptr;
  if (!ok) return std::nullopt;
  // tm counts years from 1900, and months and days of the year from 0: 124, 0 and 0 become 2024, 1
  // and 1.
  return CalendarTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_yday + 1};
}

std::vector<std::string> TimeZoneNames() {
  std::vector<std::string> names;
  if (const char* tz = std::getenv("TZ")) {
    std::string id = tz;
    // POSIX lets TZ start with a colon, so ":Europe/Oslo" becomes "Europe/Oslo".
    if (!id.empty() && id.front() == ':') id.erase(0, 1);
    names.push_back(id);
  }
  names.push_back(FirstLine("/etc/timezone"));
  names.push_back(ZoneFromLocaltimeLink());
  return names;
}

}  // namespace Platform::Os
