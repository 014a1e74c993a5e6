/*
 * Answers time queries from the fakes when they are set and from the Os functions otherwise.
 * Instant, UTC offset and zone name are faked independently, so a fake offset does not change
 * TimeZoneId(). One mutex guards all three fakes, and it is released before any Os call.
 */
#include "platform/Clock.h"

#include <cctype>
#include <mutex>

#include "platform/TextUtil.h"
#include "platform/os/LocalTime.h"

namespace Platform {
namespace {

std::mutex g_mutex;
std::optional<std::int64_t> g_fakeMillis;
std::optional<int> g_fakeOffset;
std::optional<std::string> g_fakeZone;

// Floor division, so instants before 1970 fall on the right second.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A zone name is a relative path of letters, digits and "_+-" parts; anything else (a POSIX
// rule such as "CET-1CEST", an absolute file path) does not name a zone.
bool LooksLikeZoneId(const std::string& id) {
  if (id.empty() || id.front() == '/' || id.size() > 64) return false;
  // The cast matters because isalnum is undefined for negative char values, as non-ASCII bytes can
  // be.
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+')) return false;
  return id.find("..") == std::string::npos;
}

}  // namespace

std::int64_t Clock::WallMilliseconds() {
  {
    std::lock_guard lock(g_mutex);
    if (g_fakeMillis) return *g_fakeMillis;
  }
  return Os::WallMilliseconds();
}

std::int64_t Clock::UnixSeconds() { return FloorDiv(WallMilliseconds(), 1000); }

LocalDateTime Clock::Now() { return LocalTimeOf(UnixSeconds()); }

LocalDateTime Clock::LocalTimeOf(std::int64_t unixSeconds) {
  std::optional<int> offset;
  {
    std::lock_guard lock(g_mutex);
    offset = g_fakeOffset;
  }
  // A fake offset is added to the instant itself: 3600 turns instant 0 into 3600. The flag tells
  // BreakDown that an offset was applied.
  auto parts = Os::BreakDown(unixSeconds + (offset ? *offset : 0), offset.has_value());
  if (!parts) return LocalDateTime{};
  return LocalDateTime{parts->year,   parts->month,  parts->day,      parts->hour,
                       parts->minute, parts->second, parts->dayOfYear};
}

std::string Clock::TimeZoneId() {
  {
    std::lock_guard lock(g_mutex);
    if (g_fakeZone) return *g_fakeZone;
  }
  // Candidates are tried in the order given, and the first that passes after trimming wins.
  for (std::string id : Os::TimeZoneNames()) {
    id = Trim(std::move(id));
    if (LooksLikeZoneId(id)) return id;
  }
  return "UTC";
}

void Clock::SetFakeNow(std::int64_t unixMilliseconds) {
  std::lock_guard lock(g_mutex);
  g_fakeMillis = unixMilliseconds;
}

void Clock::AdvanceFake(std::int64_t milliseconds) {
  std::lock_guard lock(g_mutex);
  // Does nothing until SetFakeNow() has set a time, so the real clock is never shifted.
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
