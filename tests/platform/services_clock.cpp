#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/Clock.h"

using Platform::Clock;

namespace {

class ServicesClock : public ::testing::Test {
 protected:
  void TearDown() override { Clock::ClearFakes(); }
};

TEST_F(ServicesClock, FakeNowFreezesAndAdvances) {
  Clock::SetFakeNow(1700000000123);
  EXPECT_EQ(Clock::WallMilliseconds(), 1700000000123);
  EXPECT_EQ(Clock::UnixSeconds(), 1700000000);
  Clock::AdvanceFake(877);
  EXPECT_EQ(Clock::UnixSeconds(), 1700000001);
  // Before 1970 the second is floored, not rounded toward zero.
  Clock::SetFakeNow(-1);
  EXPECT_EQ(Clock::UnixSeconds(), -1);

  Clock::ClearFakes();
  Clock::AdvanceFake(1000000000);  // nothing to advance on the real clock
  EXPECT_LE(std::llabs(Clock::UnixSeconds() - std::int64_t(std::time(nullptr))), 2);
}

TEST_F(ServicesClock, LocalDateFollowsTheUtcOffset) {
  struct Case {
    std::int64_t unixSeconds;
    int offset;
    Platform::LocalDateTime expected;
  };
  const Case cases[] = {
      {0, 0, {1970, 1, 1, 0, 0, 0, 1}},
      {1709249400, 0, {2024, 2, 29, 23, 30, 0, 60}},           // leap day
      {1709249400, 3600, {2024, 3, 1, 0, 30, 0, 61}},          // east of UTC it is already March
      {1735689599, 0, {2024, 12, 31, 23, 59, 59, 366}},        // last day of a leap year
      {1704067200, -5 * 3600, {2023, 12, 31, 19, 0, 0, 365}},  // west of UTC it is still last year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unixSeconds);
    Clock::SetFakeUtcOffset(c.offset);
    auto t = Clock::LocalTimeOf(c.unixSeconds);
    EXPECT_EQ(t.year, c.expected.year);
    EXPECT_EQ(t.month, c.expected.month);
    EXPECT_EQ(t.day, c.expected.day);
    EXPECT_EQ(t.hour, c.expected.hour);
    EXPECT_EQ(t.minute, c.expected.minute);
    EXPECT_EQ(t.second, c.expected.second);
    EXPECT_EQ(t.dayOfYear, c.expected.dayOfYear);
  }
  Clock::SetFakeNow(1709249400000);
  Clock::SetFakeUtcOffset(3600);
  EXPECT_EQ(Clock::Now().dayOfYear, 61);
}

TEST_F(ServicesClock, TimeZoneIdComesFromTzOrFallsBack) {
  std::optional<std::string> saved;
  if (const char* tz = std::getenv("TZ")) saved = tz;

  ::setenv("TZ", "Europe/Berlin", 1);
  EXPECT_EQ(Clock::TimeZoneId(), "Europe/Berlin");
  ::setenv("TZ", ":America/New_York", 1);
  EXPECT_EQ(Clock::TimeZoneId(), "America/New_York");
  // Not zone names: a POSIX rule with a comma, a path climbing out of the zone folder.
  for (const char* notAZone : {"CET-1CEST,M3.5.0,M10.5.0/3", "../../etc/passwd", "/usr/share/zoneinfo/UTC"}) {
    ::setenv("TZ", notAZone, 1);
    std::string id = Clock::TimeZoneId();
    EXPECT_NE(id, notAZone);
    EXPECT_FALSE(id.empty());
  }
  Clock::SetFakeTimeZoneId("Europe/Paris");
  EXPECT_EQ(Clock::TimeZoneId(), "Europe/Paris");

  if (saved)
    ::setenv("TZ", saved->c_str(), 1);
  else
    ::unsetenv("TZ");
}

}  // namespace
