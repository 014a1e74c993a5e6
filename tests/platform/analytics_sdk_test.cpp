// The desktop analytics SDK: the line format, batching and flushing, rotation, and the upload
// queue across a crash, an unreachable collector and a refused batch.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <set>

#include "platform/AnalyticsLine.h"
#include "platform/AnalyticsQueue.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/JsonlAnalytics.h"
#include "services_TempDataDir.h"

namespace {

using Platform::AnalyticsEvent;
using Platform::AnalyticsUploader;
using Platform::JsonlAnalytics;
using Platform::JsonValue;
using namespace std::chrono_literals;

// Tests the analytics SDK by recording numbered events and reading back its files, its queue on
// disk and what a fake collector was sent. Events gather into batches for the live file, and the
// upload tests follow them into a queue that is sent in the background. Flush pushes out a
// part-filled batch as well. Each event carries its number as "lvl", which makes a lost, doubled
// or misplaced one show. The fixture fixes the clock and gives each file or upload test its own
// folder.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Text after the last newline is dropped, so a line still being written is not counted: "a\nb"
  // gives only "a".
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

AnalyticsEvent Numbered(int n) { return {"startLevel", {{"lvl", n}}}; }

TEST(AnalyticsLine, EveryValueReadsBackAndOrderIsKept) {
  struct Case {
    Platform::AnalyticsValue value;
    std::string json;  // the value as it should read back
  };
  // JSON has no NaN or infinity, so both become null. In the broken UTF-8 case the lead byte C3
  // has no continuation byte after it and FF is never valid, so each turns into one U+FFFD while
  // the "(" between them stays.
  const std::vector<Case> cases = {
      {std::string("plain"), "\"plain\""},
      {std::string("say \"hi\"\\\n\t\x01"), "\"say \\\"hi\\\"\\\\\\n\\t\\u0001\""},
      {std::string("caf\xC3\xA9"), "\"caf\xC3\xA9\""},
      {std::string("bad\xC3(\xFF"), "\"bad\xEF\xBF\xBD(\xEF\xBF\xBD\""},  // not UTF-8: replaced
      {12, "12"},
      {-7, "-7"},
      {2.5f, "2.5"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
      {true, "true"},
      {false, "false"},
  };
  for (const auto& c : cases) {
    std::string line;
    Platform::AppendAnalyticsLine(line, 1700000000123, {"wordSelected", {{"a", c.value}, {"z", 1}}});
    ASSERT_EQ(line.back(), '\n');
    std::string error;
    auto parsed = JsonValue::Parse(line, &error);
    ASSERT_TRUE(parsed) << line << ": " << error;
    EXPECT_EQ(parsed->Keys(), (std::vector<std::string>{"time", "event", "params"}));
    EXPECT_EQ((*parsed)["time"].AsInt64(), 1700000000123);
    EXPECT_EQ((*parsed)["event"].AsString(), "wordSelected");
    EXPECT_EQ((*parsed)["params"].Keys(), (std::vector<std::string>{"a", "z"})) << "parameters keep their order";
    // Both sides pass through the same parser and Dump, so a different spelling of the same value,
    // such as another escape, does not fail the test.
    EXPECT_EQ((*parsed)["params"]["a"].Dump(), JsonValue::Parse(c.json)->Dump()) << line;
  }
}

class AnalyticsFile : public ::testing::Test {
 protected:
  QuillTest::TempDataDir dir;
  // The fake time belongs to the process, not to this fixture, so TearDown must clear it or later
  // tests would run on it.
  void SetUp() override { Platform::Clock::SetFakeNow(1700000000000); }
  void TearDown() override { Platform::Clock::ClearFakes(); }
};

TEST_F(AnalyticsFile, EventsWaitForTheirBatchOrAFlushAndForStart) {
  JsonlAnalytics::Settings settings;
  settings.batchEvents = 3;
  JsonlAnalytics sdk(settings);
  // Four events with a batch size of 3 leave one batch part-filled, and Start has not been called;
  // the flush must still write all four.
  for (int i = 1; i <= 4; ++i) sdk.RecordEvent(Numbered(i));
  sdk.Flush();  // a quit before the game started the SDK still keeps what it was given
  EXPECT_EQ(Lines(dir.ReadRaw(JsonlAnalytics::kFileName)).size(), 4u);

  sdk.Start();
  sdk.RecordEvent(Numbered(5));
  sdk.RecordEvent(Numbered(6));
  Platform::Clock::AdvanceFake(250);
  sdk.RecordEvent(Numbered(7));  // the batch is full: handed to the writer
  sdk.RecordEvent(Numbered(8));  // held in memory
  // Only a flush guarantees the writer is done; the held event must not be there yet.
  auto text = dir.ReadRaw(JsonlAnalytics::kFileName);
  EXPECT_EQ(text.find("\"lvl\":8"), std::string::npos);
  sdk.Flush();
  auto lines = Lines(dir.ReadRaw(JsonlAnalytics::kFileName));
  ASSERT_EQ(lines.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ((*JsonValue::Parse(lines[size_t(i)]))["params"]["lvl"].AsInt(), i + 1);
  EXPECT_EQ((*JsonValue::Parse(lines[6]))["time"].AsInt64(), 1700000000250);
}

TEST_F(AnalyticsFile, RotatesAtTheSizeLimitAndKeepsTheNewestFiles) {
  JsonlAnalytics::Settings settings;
  settings.batchEvents = 10;
  settings.rotateBytes = 2000;
  settings.keepRotated = 2;
  {
    JsonlAnalytics sdk(settings);
    sdk.Start();
    for (int i = 1; i <= 200; ++i) sdk.RecordEvent(Numbered(i));
  }
  auto files = dir.Files();
  EXPECT_TRUE(std::count(files.begin(), files.end(), "analytics.1.jsonl"));
  EXPECT_TRUE(std::count(files.begin(), files.end(), "analytics.2.jsonl"));
  EXPECT_FALSE(std::count(files.begin(), files.end(), "analytics.3.jsonl"));
  // The newest events are in the live file, the ones just before in .1, then .2, unbroken.
  std::vector<int> kept;
  for (const char* name : {"analytics.2.jsonl", "analytics.1.jsonl", JsonlAnalytics::kFileName})
    for (const auto& line : Lines(dir.ReadRaw(name)))
      kept.push_back((*JsonValue::Parse(line))["params"]["lvl"].AsInt());
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), 200);
  // The first number is not checked: events in files beyond the two kept are gone, but from there
  // to 200 none may be missing.
  for (size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] + 1);
  EXPECT_LT(dir.ReadRaw(JsonlAnalytics::kFileName).size(), 2000u + 1000u);
}

// A stand-in collector: stores each batch id once and acknowledges it; can be told to be
// unreachable, to lose its answers, or to refuse.
struct FakeCollector {
  enum class Mode { Up, Unreachable, AnswerLost, Refuse };
  std::mutex mutex;
  Mode mode = Mode::Up;
  std::set<std::string> batches;
  std::vector<int> levels;  // every stored event's "lvl", in arrival order
  int posts = 0;
  std::vector<std::chrono::steady_clock::time_point> times;

  // The returned function holds a pointer to this collector, so the collector must outlive the
  // SDK; the tests declare it first, and locals are destroyed in reverse order.
  AnalyticsUploader::Post Poster() {
    return [this](const std::string& url, const std::string& body) {
      std::lock_guard lock(mutex);
      ++posts;
      times.push_back(std::chrono::steady_clock::now());
      // An empty reply stands for no answer at all, so the batch is tried again; the 400 below is
      // an answer and ends the tries for that batch.
      if (mode == Mode::Unreachable) return AnalyticsUploader::Reply{};
      if (mode == Mode::Refuse) return AnalyticsUploader::Reply{true, 400, "{\"error\":\"malformed\"}"};
      auto batch = JsonValue::Parse(body);
      EXPECT_TRUE(batch) << body;
      std::string id = (*batch)["batch"].AsString();
      if (batches.insert(id).second)
        for (const auto& event : (*batch)["events"].AsArray()) levels.push_back(event["params"]["lvl"].AsInt());
      // Comes after the batch is stored: the collector has it, yet the sender hears nothing and
      // keeps it queued.
      if (mode == Mode::AnswerLost) return AnalyticsUploader::Reply{};
      return AnalyticsUploader::Reply{true, 200, "{\"ack\":\"" + id + "\"}"};
    };
  }
  void Set(Mode m) {
    std::lock_guard lock(mutex);
    mode = m;
  }
};

JsonlAnalytics::Settings Uploading(FakeCollector& collector, std::chrono::milliseconds retry = 5ms) {
  JsonlAnalytics::Settings settings;
  settings.batchEvents = 100;
  settings.uploadUrl = "http://collector.test/v1/batches";
  settings.post = collector.Poster();
  settings.uploadTiming.firstRetry = retry;
  settings.uploadTiming.maxRetry = retry * 4;
  return settings;
}

std::vector<int> OneTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

TEST_F(AnalyticsFile, QueuedBatchesSurviveACrashAndAreStoredOnceWhenTheAnswerWasLost) {
  FakeCollector collector;
  collector.Set(FakeCollector::Mode::AnswerLost);  // the collector stores, but no answer comes back
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A first retry pause of an hour keeps the child from sending again while it lives, so at most
    // the first batch goes out, once.
    JsonlAnalytics sdk(Uploading(collector, 1h));
    sdk.Start();
    // 250 events in batches of 100 make two full ones and a part of 50, which Flush also queues:
    // three in all.
    for (int i = 1; i <= 250; ++i) sdk.RecordEvent(Numbered(i));
    sdk.Flush();
    std::this_thread::sleep_for(100ms);  // let the first send go out
    std::_Exit(0);                       // killed: no destructor, no further flush
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  Platform::AnalyticsQueue queue;
  EXPECT_EQ(queue.Count(), 3u) << "every flushed batch is still queued after the crash";

  // The next start finds the queue and sends it; the collector sees the first batch a second
  // time under the same id and keeps it once.
  collector.Set(FakeCollector::Mode::Up);
  // The child's collector was a copy in its own memory, so this one knows nothing of the delivery;
  // the batch id and events 1 to 100 are put in by hand.
  collector.batches.insert(queue.Pending().front().batchId);  // what the crashed run delivered
  collector.levels = OneTo(100);
  // Start is not called here: an SDK with an upload address sends what it finds in the queue once
  // constructed.
  JsonlAnalytics sdk(Uploading(collector));
  ASSERT_TRUE(sdk.Uploader()->WaitUntilEmpty(5s));
  EXPECT_EQ(collector.levels, OneTo(250));
  EXPECT_EQ(collector.batches.size(), 3u);
  EXPECT_EQ(Platform::AnalyticsQueue().Count(), 0u);
}

TEST_F(AnalyticsFile, AnUnreachableCollectorIsRetriedWithGrowingPausesInOrder) {
  FakeCollector collector;
  collector.Set(FakeCollector::Mode::Unreachable);
  JsonlAnalytics sdk(Uploading(collector, 20ms));
  sdk.Start();
  for (int i = 1; i <= 300; ++i) sdk.RecordEvent(Numbered(i));
  sdk.Flush();
  std::this_thread::sleep_for(400ms);
  EXPECT_EQ(Platform::AnalyticsQueue().Count(), 3u) << "nothing leaves the queue unacknowledged";
  {
    // Held only within this block, since Set locks the same mutex and one thread must not lock a
    // std::mutex twice.
    std::lock_guard lock(collector.mutex);
    ASSERT_GE(collector.times.size(), 4u);
    // 20 ms, 40, 80, then the 80 ms ceiling (each within a fifth either way).
    std::vector<double> floors{16, 32, 64, 64};
    for (size_t i = 0; i < floors.size(); ++i) {
      double gap = std::chrono::duration<double, std::milli>(collector.times[i + 1] - collector.times[i]).count();
      EXPECT_GE(gap, floors[i]) << "pause " << i;
      // The floor is a fifth below the pause, so 1.5 times the floor is a fifth above it: 16 × 1.5
      // = 24 for 20 ms. The 30 ms on top allow for slow scheduling.
      EXPECT_LE(gap, floors[i] * 1.5 + 30) << "pause " << i;
    }
    EXPECT_TRUE(collector.batches.empty());
  }
  collector.Set(FakeCollector::Mode::Up);
  ASSERT_TRUE(sdk.Uploader()->WaitUntilEmpty(5s));
  EXPECT_EQ(collector.levels, OneTo(300)) << "oldest first, each once";
  EXPECT_GE(sdk.Uploader()->GetStats().failed, 4u);
}

TEST_F(AnalyticsFile, ARefusedBatchIsSetAsideAndTheRestGoOn) {
  FakeCollector collector;
  collector.Set(FakeCollector::Mode::Refuse);
  JsonlAnalytics sdk(Uploading(collector));
  sdk.Start();
  for (int i = 1; i <= 100; ++i) sdk.RecordEvent(Numbered(i));
  sdk.Flush();
  ASSERT_TRUE(sdk.Uploader()->WaitUntilEmpty(5s));
  EXPECT_EQ(sdk.Uploader()->GetStats().refused, 1u);
  EXPECT_EQ(std::filesystem::directory_iterator(dir.PathOf("analytics-queue/refused"))->path().extension(), ".json")
      << "kept for a look, out of the queue";
  collector.Set(FakeCollector::Mode::Up);
  for (int i = 101; i <= 200; ++i) sdk.RecordEvent(Numbered(i));
  sdk.Flush();
  std::this_thread::sleep_for(50ms);
  ASSERT_TRUE(sdk.Uploader()->WaitUntilEmpty(5s));
  std::lock_guard lock(collector.mutex);
  // Only 101 to 200 arrived, so the refused batch was not sent again once the collector was up.
  ASSERT_EQ(collector.levels.size(), 100u);
  EXPECT_EQ(collector.levels.front(), 101);
}

TEST(AnalyticsUpload, OnlyHttpAddressesWithAHostAreUsed) {
  for (const char* good : {"http://localhost:8080/v1/batches", "https://stats.example.org/b"})
    EXPECT_TRUE(Platform::IsUploadUrl(good)) << good;
  // These fail for different reasons: no scheme, a scheme other than http or https, no host, or a
  // space inside the host.
  for (const char* bad :
       {"", "ftp://x/y", "file:///etc/passwd", "http://", "http:///path", "https://a b/c", "localhost:80"})
    EXPECT_FALSE(Platform::IsUploadUrl(bad)) << bad;
}

}  // namespace
