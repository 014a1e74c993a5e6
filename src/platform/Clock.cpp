#include "platform/Clock.h"

#include <unistd.h>

#include <chrono>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>

namespace Platform {
namespace {

std::mutex g_mutex;
std::optional<std::int64_t> g_fakeMillis;
std::optional<int> g_fakeOffset;
std::optional<std::string> g_fakeZone;

// Floor division, so instants before 1970 fall on the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

LocalDateTime FromTm(const std::tm& t) {
  return LocalDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_yday + 1};
}

// A zone name is a relative path of letters, digits and "_+-" parts; anything else (a POSIX
// rule such as "CET-1CEST", an absolute file path) does not name a zone.
bool LooksLikeZoneId(const std::string& id) {
  if (id.empty() || id.front() == '/' || id.size() > 64) return false;
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+')) return false;
  return id.find("..") == std::string::npos;
}

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

std::string ZoneFromLocaltimeLink() {
  char target[PATH_MAX];
  ssize_t n = ::readlink("/etc/localtime", target, sizeof target - 1);
  if (n <= 0) return {};
  std::string link(target, std::size_t(n));
  const std::string marker = "zoneinfo/";
  auto at = link.rfind(marker);
  return at == std::string::npos ? std::string() : link.substr(at + marker.size());
}

}  // namespace

std::int64_t Clock::WallMilliseconds() {
  {
    std::lock_guard lock(g_mutex);
    if (g_fakeMillis) return *g_fakeMillis;
  }
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::UnixSeconds() { return FloorDiv(WallMilliseconds(), 1000); }

LocalDateTime Clock::Now() { return LocalTimeOf(UnixSeconds()); }

LocalDateTime Clock::LocalTimeOf(std::int64_t unixSeconds) {
  std::optional<int> offset;
  {
    std::lock_guard lock(g_mutex);
    offset = g_fakeOffset;
  }
  std::tm parts{};
  std::time_t t = static_cast<std::time_t>(unixSeconds + (offset ? *offset : 0));
  bool ok = offset ? ::gmtime_r(&t, &parts) != nullptr : ::localtime_r(&t, &parts) != nullptr;
  if (!ok) return LocalDateTime{};
  return FromTm(parts);
}

std::string Clock::TimeZoneId() {
  {
    std::lock_guard lock(g_mutex);
    if (g_fakeZone) return *g_fakeZone;
  }
  if (const char* tz = std::getenv("TZ")) {
    std::string id = tz;
    if (!id.empty() && id.front() == ':') id.erase(0, 1);
    if (LooksLikeZoneId(id)) return id;
  }
  std::ifstream file("/etc/timezone");
  std::string line;
  if (file && std::getline(file, line)) {
    line = Trim(line);
    if (LooksLikeZoneId(line)) return line;
  }
  std::string linked = ZoneFromLocaltimeLink();
  if (LooksLikeZoneId(linked)) return linked;
  return "UTC";
}

void Clock::SetFakeNow(std::int64_t unixMilliseconds) {
  std::lock_guard lock(g_mutex);
  g_fakeMillis = unixMilliseconds;
}

void Clock::AdvanceFake(std::int64_t milliseconds) {
  std::lock_guard lock(g_mutex);
  if (g_fakeMillis) *g_fakeMillis += milliseconds;
}

void Clock::SetFakeUtcOffset(std::optional<int> secondsEastOfUtc) {
  std::lock_guard lock(g_mutex);
  g_fakeOffset = secondsEastOfUtc;
}

void Clock::SetFakeTimeZoneId(std::optional<std::string> id) {
  std::lock_guard lock(g_mutex);
  g_fakeZone = std::move(id);
}

void Clock::ClearFakes() {
  std::lock_guard lock(g_mutex);
  g_fakeMillis.reset();
  g_fakeOffset.reset();
  g_fakeZone.reset();
}

}  // namespace Platform
