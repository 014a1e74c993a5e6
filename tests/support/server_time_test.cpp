// The server's time from a real local time endpoint (a stamp, refusals with their tokens, bad
// answers, failed requests) in both forms, the differences against it, and the device clock.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "support/GlobalUnixUtility.h"
#include "support/LocalHttpServer.h"
#include "support/LocalUnixUtility.h"

using namespace QuillTest;
using Method = SystemServices::HTTPMethod;
using Methods = SystemServices::HTTPMethods;

namespace {

// Pairs a local HTTP server with a loop that drives the async routines, so both forms of each call
// meet the same answers. The last path segment picks the answer.
class ServerTime : public ::testing::Test {
 protected:
  void SetUp() override {
    // Routes are registered before Start. This handler runs on the server's thread, not the
    // test's.
    http.server.Post(R"(/time/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // Held only while seen is written; answers is const and needs no lock.
        std::lock_guard lock(mutex);
        seen = req.get_header_value("Content-Type") + " " + req.body;
      }
      auto it = answers.find(req.matches[1]);
      if (it == answers.end()) {
        // The body looks like a refusal, but the status must win: the async form makes no callback
        // here, while a refusal with a good status gives -1.
        res.status = 500;
        res.set_content("<generalerror>+broken", "text/plain");
        return;
      }
      res.set_content(it->second, "text/plain");
    });
    // A decoy for the same path: a request really sent as GET would read 1 instead of 1700000000.
    http.server.Get("/time/ok", [](const auto&, auto& res) { res.set_content("1", "text/plain"); });
    http.Start();
  }

  // The async form's answer: none when it never called back.
  std::optional<std::int64_t> Async(const std::string& url) {
    // Shared with the routine, which may still be running if RunUntil gives up and this function
    // returns first.
    auto got = std::make_shared<std::optional<std::int64_t>>();
    // Kept apart from the answer, because a request that never calls back leaves got empty even
    // when it is over.
    auto finished = std::make_shared<bool>(false);
    loop.host->StartRoutine(Await(url, got, finished));
    EXPECT_TRUE(loop.RunUntil([&] { return *finished; }));
    return *got;
  }
  // A coroutine, so its parameters are taken by value: the copies live in its frame, where
  // references could outlast the caller's objects.
  static Platform::Routine Await(std::string url, std::shared_ptr<std::optional<std::int64_t>> got,
                                 std::shared_ptr<bool> finished) {
    std::function<void(std::int64_t)> keep = [got](std::int64_t stamp) { *got = stamp; };
    Platform::Routine request = GlobalUnixUtility::GetServerUnixTimeStampAsync(url, Method(Methods::GET), 2000, keep);
    // Resumes when the request ends, whether or not keep was called, and only then is finished
    // set.
    co_await request;
    *finished = true;
  }

  // The odd ones probe parsing: ok is wrapped in white space that must be trimmed, empty is
  // nothing but white space, and huge does not fit in 64 bits.
  const std::map<std::string, std::string> answers{
      {"ok", "  1700000000\n"},
      {"mismatch", "<apimismatch>+Version too old"},
      {"down", "<neterror>+down for upkeep"},
      {"empty", " \n"},
      {"words", "hello"},
      {"huge", "99999999999999999999"},
  };
  LocalHttpServer http;
  NetLoop loop;
  // Guards seen, which the server's thread writes and the test reads.
  std::mutex mutex;
  // Content type and body of the latest POST, joined by a space.
  std::string seen;
};

TEST_F(ServerTime, ReadsTheStampOrMinusOneAndLogsRefusals) {
  struct Case {
    std::string route;
    std::int64_t blocking;
    std::optional<std::int64_t> async;  // none: the callback is not called
    std::string logged;
  };
  // Two kinds of failure. A refusal or unreadable text calls back with -1; an empty body or an
  // error status does not call back at all. The blocking form gives -1 for both.
  const Case cases[] = {
      {"ok", 1700000000, 1700000000, ""},         {"mismatch", -1, -1, "Error  Version too old"},
      {"down", -1, -1, "Error  down for upkeep"}, {"words", -1, -1, "not a Unix time: hello"},
      {"huge", -1, -1, "not a Unix time"},        {"empty", -1, std::nullopt, ""},
      {"missing", -1, std::nullopt, ""},  // status 500
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so the count below covers only this case's calls.
    Platform::LogCapture log;
    const std::string url = http.Url("/time/" + c.route);
    EXPECT_EQ(GlobalUnixUtility::GetServerUnixTimeStampBlocking(url, Method(Methods::GET), 2000), c.blocking)
        << c.route;
    EXPECT_EQ(Async(url), c.async) << c.route;
    if (!c.logged.empty()) {
      // Once from the blocking call and once from the async one.
      EXPECT_EQ(log.Count(c.logged), 2) << c.route;
    }
  }
  std::lock_guard lock(mutex);
  // Each call above passed GET, yet the last request seen is still a form POST.
  EXPECT_EQ(seen, "application/x-www-form-urlencoded function=GetUnixTimeStamp") << "always a form POST";
  EXPECT_EQ(GlobalUnixUtility::GetServerUnixTimeStampBlocking(RefusedUrl(), Method(Methods::POST), 2000), -1);
  EXPECT_EQ(Async(RefusedUrl()), std::nullopt);
}

TEST_F(ServerTime, DifferencesAgainstTheServerClock) {
  using std::chrono::milliseconds;
  const std::string url = http.Url("/time/ok");
  // Server minus caller: 1700000000 - 1699999000 = 1000 s, given in milliseconds.
  EXPECT_EQ(GlobalUnixUtility::GetUnixTimeDiffFromServerBlocking(1699999000, url, 2000, false), milliseconds(1000000));
  // Read in the caller's unit: as milliseconds the same stamp is 1000 times nearer.
  EXPECT_EQ(GlobalUnixUtility::GetUnixTimeDiffFromServerBlocking(1699999000, url, 2000, true), milliseconds(1000));
  // A failed read counts as the stamp -1.
  EXPECT_EQ(GlobalUnixUtility::GetUnixTimeDiffFromServerBlocking(9, RefusedUrl(), 2000, false), milliseconds(-10000));

  auto diff = std::make_shared<std::optional<milliseconds>>();
  // The wait ends on this count, not on diff, since the callback can deliver an empty optional.
  auto calls = std::make_shared<int>(0);
  loop.host->StartRoutine(GlobalUnixUtility::GetUnixTimeDiffFromServerAsync(
      1699999000, url, 2000, [diff, calls](std::optional<milliseconds> d) { *diff = d, ++*calls; }, false));
  ASSERT_TRUE(loop.RunUntil([&] { return *calls > 0; }));
  EXPECT_EQ(*diff, milliseconds(1000000));

  EXPECT_TRUE(GlobalUnixUtility::CanGetServerTimeBlockingCheck(url));
  // The hyphen keeps this path from matching \w+, so the server's own 404 answers, not the
  // handler's 500.
  EXPECT_FALSE(GlobalUnixUtility::CanGetServerTimeBlockingCheck(http.Url("/time/nothing-here")));
  // Empty until the callback runs, which separates no answer yet from an answer of false.
  auto reachable = std::make_shared<std::optional<bool>>();
  loop.host->StartRoutine(
      GlobalUnixUtility::CanGetServerTimeAsyncCheck(RefusedUrl(), [reachable](bool ok) { *reachable = ok; }));
  ASSERT_TRUE(loop.RunUntil([&] { return reachable->has_value(); }));
  EXPECT_FALSE(**reachable);
}

TEST(DeviceTime, TheDeviceClockAndItsDifferences) {
  const std::int64_t now = LocalUnixUtility::GetLocalUnixTimestamp(false);
  const std::int64_t since = LocalUnixUtility::GetUnixTimeDifferenceFromCurrent(now, false);
  // Uses the real clock, where a second may turn between the two reads, so 0 and 1 are both right.
  EXPECT_GE(since, 0);
  EXPECT_LE(since, 1);

  // Milliseconds, while the offset below is in seconds: 3600 puts the device one hour ahead of
  // UTC.
  Platform::Clock::SetFakeNow(1700000000123);
  Platform::Clock::SetFakeUtcOffset(3600);
  EXPECT_EQ(LocalUnixUtility::GetLocalUnixTimestamp(false), 1700000000);
  EXPECT_EQ(LocalUnixUtility::GetLocalUnixTimestamp(true), 1700000000123);
  EXPECT_EQ(LocalUnixUtility::GetUnixTimeDifferenceFromCurrent(1699999990, false), 10);
  // Keeps the 123 ms that the whole-second difference above drops.
  EXPECT_EQ(LocalUnixUtility::GetDateTimeUnixTimeDifferenceFromCurrent(1699999990, false),
            std::chrono::milliseconds(10123));

  const UnixDateTime epoch = SystemServices::UnixTimeStampToDateTime(0, false);
  EXPECT_EQ(epoch.local.hour, 1) << "read on the device's calendar";
  EXPECT_EQ(epoch.local.year, 1970);
  // 1.5 s before the epoch, 00:59:58.5 on the device's calendar, hence minute 59 below.
  const UnixDateTime before = SystemServices::UnixTimeStampToDateTime(-1500, true);
  EXPECT_EQ(SystemServices::DateTimeToUnixTimeStamp(before, true), -1500);
  // -1.5 becomes -2; plain integer division would give -1.
  EXPECT_EQ(SystemServices::DateTimeToUnixTimeStamp(before, false), -2) << "seconds round down";
  EXPECT_EQ(before.local.minute, 59);
  // The fakes are set through static calls, so they would otherwise carry over into later tests.
  Platform::Clock::ClearFakes();
}

}  // namespace
