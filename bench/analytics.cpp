// Analytics: what recording costs the main thread, 1,000,000 events through the desktop
// recorder against a plain fprintf of the same line per event; and how fast queued batches
// reach the collector through the game's HTTP client, against the collector's own ceiling (the
// same batches parsed and stored in-process).
#include "services/Analytics.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TimesReporter.h"
#include "app/AnalyticsSetup.h"
#include "platform/AnalyticsLine.h"
#include "platform/AnalyticsQueue.h"
#include "platform/AppStorage.h"
#include "platform/JsonlAnalytics.h"
#include "platform/Log.h"

#ifdef QUILL_WITH_COLLECTOR
#include <thread>

#include "Batch.h"
#include "CollectorServer.h"
#include "EventStore.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
// Loops over this count index the mix with `& 1023`, so 1,000,000 events are 976 full passes over
// its 1024 entries and then the first 576.
constexpr int kEvents = 1000000;

// Seconds elapsed since `from` on the steady clock, so a change of wall-clock time during a run
// cannot distort a result.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Makes a new temporary directory and points the game's storage at it, so a run never meets files
// left by an earlier one. Call it before building a recorder. mkdtemp replaces the X's inside
// `pattern` itself, which is why the same string is then the real path. Any failure aborts the
// benchmark.
std::string FreshDir(const char* name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string("quill-bench-") + name + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()) || !Platform::AppStorage::SetDataDirectory(pattern)) std::abort();
  return pattern;
}

// What a played level sends most: words with the shared state, some utilities, some starts.
std::vector<AnalyticsEvent> Mix() {
  std::vector<AnalyticsEvent> events;
  const char* words[] = {"TOP", "POT", "OPT", "TPO", "STONE", "NOTES", "ONSET", "TONES"};
  const char* results[] = {"Found", "Extra", "Invalid", "AlreadyFound"};
  // The count must stay a power of two and match the `& 1023` used by the loops that read the mix.
  // It yields 64 startLevel events (i % 16 == 0), 128 utilityUsed (i % 8 == 1) and 832
  // wordSelected.
  for (int i = 0; i < 1024; ++i) {
    AnalyticsEvent e;
    if (i % 16 == 0) {
      e = {"startLevel", {{"lvl", i / 16 + 1}}};
    } else {
      if (i % 8 == 1)
        e = {"utilityUsed", {{"utilityType", std::string("Hint")}, {"coinsUsed", i % 3 == 0}}};
      else
        e = {"wordSelected", {{"word", std::string(words[i % 8])}, {"searchResult", std::string(results[i % 4])}}};
      // The shared state goes after the event's own two parameters, so these events carry 11
      // parameters against one for startLevel. The values vary with i: at i = 50, failCount is 2,
      // inactiveTime 2.5, coins 550, levelNumber 4 and points 1500.
      for (auto& p : std::vector<AnalyticsParam>{{"failCount", i % 4},
                                                 {"inactiveTime", 0.25f * float(i % 40)},
                                                 {"storedHints", 5},
                                                 {"storedPicks", 3},
                                                 {"storedMultiHints", 2},
                                                 {"storedMultiPicks", 1},
                                                 {"coins", 500 + i},
                                                 {"levelNumber", i / 16 + 1},
                                                 {"points", 30 * i}})
        e.params.push_back(p);
    }
    events.push_back(std::move(e));
  }
  return events;
}

// The baseline: one fprintf per piece of the same line, to a buffered file.
void FprintfLine(std::FILE* f, long long time, const AnalyticsEvent& e) {
  // Names and strings are written without JSON escaping, which holds because the mix contains
  // nothing but plain letters.
  std::fprintf(f, "{\"time\":%lld,\"event\":\"%s\",\"params\":{", time, e.name.c_str());
  bool first = true;
  for (const auto& p : e.params) {
    std::fprintf(f, first ? "\"%s\":" : ",\"%s\":", p.name.c_str());
    first = false;
    // The case numbers follow the order of the variant's alternatives: string, int, float, then
    // bool as the default. If that order changes, change these too, or std::get throws
    // std::bad_variant_access.
    switch (p.value.index()) {
      case 0:
        std::fprintf(f, "\"%s\"", std::get<std::string>(p.value).c_str());
        break;
      case 1:
        std::fprintf(f, "%d", std::get<int>(p.value));
        break;
      case 2:
        std::fprintf(f, "%g", double(std::get<float>(p.value)));
        break;
      default:
        std::fprintf(f, "%s", std::get<bool>(p.value) ? "true" : "false");
    }
  }
  std::fprintf(f, "}}\n");
}

// Both times are seconds counted from the same start, so `flushed` includes `mainThread`; the
// difference is what was left to write after the loop.
struct Timing {
  double mainThread = 0;  // the recording loop
  double flushed = 0;     // loop plus writing out the rest
};

// Times the recorder alone, handing it the prepared events by reference, so no copy made by this
// loop is counted. Construction and Start stay outside the clock.
Timing RecordThroughRecorder(const std::vector<AnalyticsEvent>& mix) {
  FreshDir("record");
  Platform::JsonlAnalytics sdk({});
  sdk.Start();
  auto start = Clock::now();
  for (int i = 0; i < kEvents; ++i) sdk.RecordEvent(mix[size_t(i) & 1023]);
  Timing t;
  t.mainThread = Seconds(start);
  sdk.Flush();
  t.flushed = Seconds(start);
  return t;
}

// What a sender pays through the game's entry point, which also keeps the recent history.
Timing RecordThroughGame(const std::vector<AnalyticsEvent>& mix) {
  FreshDir("game");
  Platform::InstallAnalyticsSdk(std::make_unique<Platform::JsonlAnalytics>(Platform::JsonlAnalytics::Settings{}));
  Analytics::Start();
  std::vector<AnalyticsEvent> copies(mix);
  auto start = Clock::now();
  for (int i = 0; i < kEvents; ++i) {
    AnalyticsEvent e = copies[size_t(i) & 1023];  // the sender builds its event anew each time
    Analytics::RecordEvent(std::move(e));
  }
  Timing t;
  t.mainThread = Seconds(start);
  Platform::InstalledAnalyticsSdk()->Flush();
  t.flushed = Seconds(start);
  // Uninstalls the recorder after the last reading, so its teardown is not timed and the next
  // round begins with none installed.
  Platform::InstallAnalyticsSdk(nullptr);
  return t;
}

// Times the same per-event copy that RecordThroughGame makes inside its loop, so main can show how
// much of the game entry's cost is building the event.
double BuildingOnly(const std::vector<AnalyticsEvent>& mix) {
  auto start = Clock::now();
  size_t sink = 0;
  for (int i = 0; i < kEvents; ++i) {
    AnalyticsEvent e = mix[size_t(i) & 1023];
    sink += e.params.size();
  }
  // Using `sink` keeps the optimizer from dropping the loop. The branch is never taken: each event
  // has at least one parameter, so the sum is at least 1,000,000.
  if (sink == 42) std::puts("");
  return Seconds(start);
}

Timing Baseline(const std::vector<AnalyticsEvent>& mix) {
  std::string dir = FreshDir("fprintf");
  std::FILE* f = std::fopen((dir + "/baseline.jsonl").c_str(), "wb");
  auto start = Clock::now();
  for (int i = 0; i < kEvents; ++i) FprintfLine(f, 1700000000000LL + i, mix[size_t(i) & 1023]);
  Timing t;
  t.mainThread = Seconds(start);
  // Empties the stdio buffer into the operating system; it does not wait for the disk.
  std::fflush(f);
  t.flushed = Seconds(start);
  std::fclose(f);
  return t;
}

#ifdef QUILL_WITH_COLLECTOR
constexpr int kUploadEvents = 200000;  // 1,000 batches of 200

// Runs a collector on its own thread for the lifetime of this object. The server refers to the
// store and the thread uses the server, so the members are declared in that order and destroyed in
// reverse. The leading `::` is needed because this struct hides the namespace of the same name.
struct Collector {
  std::unique_ptr<::Collector::EventStore> store;
  std::unique_ptr<::Collector::CollectorServer> server;
  std::thread thread;
  int port = 0;
  explicit Collector(const std::string& dir) {
    std::string error;
    store = ::Collector::OpenSqliteStore(dir + "/events.db", error);
    server = std::make_unique<::Collector::CollectorServer>(*store);
    // Port 0 lets the system choose a free port; the upload address is built from the one
    // returned.
    port = server->Bind("127.0.0.1", 0);
    thread = std::thread([this] { server->Serve(); });
    server->WaitUntilServing();
  }
  ~Collector() {
    // Stop must come before join, since the thread is inside Serve. Destroying a thread that is
    // still joinable would end the program.
    server->Stop();
    thread.join();
  }
};

// The recorder queues its batches while the collector is away, then the uploader sends them
// all through the game's HTTP client.
double UploadThroughGame(const std::vector<AnalyticsEvent>& mix, long long& stored) {
  std::string dir = FreshDir("upload");
  Collector collector(dir);
  Platform::JsonlAnalytics::Settings settings;
  settings.uploadUrl = "http://127.0.0.1:" + std::to_string(collector.port) + "/v1/batches";
  settings.post = [](const std::string&, const std::string&) { return Platform::AnalyticsUploader::Reply{}; };
  {
    // The inner scope destroys this recorder before the online one opens the same data directory.
    // Its `post` returns a default Reply without sending anything.
    Platform::JsonlAnalytics offline(settings);
    offline.Start();
    for (int i = 0; i < kUploadEvents; ++i) offline.RecordEvent(mix[size_t(i) & 1023]);
  }
  settings.post = Quill::PostAnalyticsBatch;
  // The clock starts before the recorder is built, so picking up the queue counts as part of the
  // upload.
  auto start = Clock::now();
  Platform::JsonlAnalytics online(settings);
  // The wait gives up after ten minutes; the stored count printed by main shows whether all
  // 200,000 events arrived.
  online.Uploader()->WaitUntilEmpty(std::chrono::minutes(10));
  double seconds = Seconds(start);
  stored = collector.store->EventCount();
  return seconds;
}

// The collector's own ceiling: the same batch bodies parsed and stored in-process, one after
// another, with no network, queue or files in between.
double StoreBaseline(const std::vector<AnalyticsEvent>& mix) {
  std::string dir = FreshDir("upload-baseline");
  std::string error;
  auto store = ::Collector::OpenSqliteStore(dir + "/events.db", error);
  std::vector<std::string> bodies;
  for (int b = 0; b < kUploadEvents / 200; ++b) {
    std::string lines;
    for (int i = 0; i < 200; ++i)
      Platform::AppendAnalyticsLine(lines, 1700000000000LL + b * 200 + i, mix[size_t(b * 200 + i) & 1023]);
    // Turns the newline-ended lines into the inside of a JSON array: "a\nb\n" becomes "a,b," and
    // pop_back then drops the last comma.
    for (char& c : lines)
      if (c == '\n') c = ',';
    lines.pop_back();
    bodies.push_back("{\"batch\":\"" + Platform::AnalyticsQueue::NewId() +
                     "\",\"install\":\"bench\",\"client\":\"0\",\"events\":[" + lines + "]}");
  }
  // The bodies are all built by now, so the clock covers just parsing and storing.
  auto start = Clock::now();
  for (const auto& body : bodies) store->Store(*::Collector::ParseBatch(body, error));
  return Seconds(start);
}
#endif

}  // namespace

int main() {
  Platform::Log::SetEcho(false);
  auto mix = Mix();
  std::vector<double> recorder, recorderFlushed, game, building, plain, plainFlushed;
  // The variants alternate within each round, so a slow spell on the machine tends to touch all of
  // them, and the median drops one outlying round.
  for (int round = 0; round < 3; ++round) {
    Timing r = RecordThroughRecorder(mix);
    Timing g = RecordThroughGame(mix);
    Timing b = Baseline(mix);
    recorder.push_back(r.mainThread);
    recorderFlushed.push_back(r.flushed);
    game.push_back(g.mainThread);
    building.push_back(BuildingOnly(mix));
    plain.push_back(b.mainThread);
    plainFlushed.push_back(b.flushed);
  }
  // For example, 0.25 s for the million events is 250 ns per event.
  auto perEvent = [](double seconds) { return seconds * 1e9 / kEvents; };
  std::printf("Recording %d events (median of 3 rounds), main thread:\n", kEvents);
  std::printf("  desktop recorder (RecordEvent)        %7.1f ns/event   (written out by its thread: %.1f ns/event)\n",
              perEvent(Median(recorder)), perEvent(Median(recorderFlushed)));
  std::printf("  game entry (Analytics::RecordEvent)   %7.1f ns/event   (of which building the event: %.1f)\n",
              perEvent(Median(game)), perEvent(Median(building)));
  std::printf("  baseline: fprintf of the same line    %7.1f ns/event   (flushed: %.1f ns/event)\n",
              perEvent(Median(plain)), perEvent(Median(plainFlushed)));
  std::printf("  recorder / baseline on the main thread: %.2f\n", Median(recorder) / Median(plain));
#ifdef QUILL_WITH_COLLECTOR
  // Both are bound by the disk's sync on each batch: alternated, and the median kept.
  long long stored = 0;
  std::vector<double> uploads, directs;
  for (int round = 0; round < 3; ++round) {
    directs.push_back(StoreBaseline(mix));
    // `stored` is overwritten each round, so the printed count belongs to the last upload.
    uploads.push_back(UploadThroughGame(mix, stored));
  }
  double direct = Median(directs), upload = Median(uploads);
  std::printf(
      "Upload of %d queued events in batches of 200 to a local collector (SQLite, WAL, synchronous=FULL; median of "
      "3):\n",
      kUploadEvents);
  std::printf("  uploader (queue files + game HTTP client) %8.0f events/s  %6.0f batches/s  (%lld stored)\n",
              kUploadEvents / upload, kUploadEvents / 200 / upload, stored);
  std::printf("  baseline: the same batches stored in-process %6.0f events/s  %6.0f batches/s\n",
              kUploadEvents / direct, kUploadEvents / 200 / direct);
  // A ratio of times that equals the uploader's share of the ceiling's throughput: 2 s direct
  // against 4 s uploaded prints 0.50.
  std::printf("  uploader / storage ceiling: %.2f\n", direct / upload);
#endif
  return 0;
}
