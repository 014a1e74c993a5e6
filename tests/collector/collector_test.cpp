// The collector: what it refuses, that a batch sent twice is kept once (also across a restart),
// its WAL database, and the game's own recorder uploading to it.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "../platform/services_TempDataDir.h"
#include "CollectorFixture.h"
#include "platform/JsonlAnalytics.h"

namespace {

using nlohmann::json;
using QuillTest::RunningCollector;

// Builds batches as JSON, posts them to a running collector and checks the HTTP answer together
// with what the store then holds. The helpers nest: events go into a batch, and a ready-made good
// batch is the starting point that tests send as it is or spoil in one place. The last test
// replaces the hand-made batches with those of the game's recorder.
json Event(std::int64_t time, const std::string& name, json params) {
  return {{"time", time}, {"event", name}, {"params", std::move(params)}};
}

json Batch(const std::string& id, json events, const std::string& install = "0123456789abcdef0123456789abcdef") {
  return {{"batch", id}, {"install", install}, {"client", "0.1.0"}, {"events", std::move(events)}};
}

// Two events, one second apart, that name their level differently: lvl for startLevel, levelNumber
// for wordSelected. Tests that count stored events rely on there being two.
json Good(const std::string& id = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa") {
  return Batch(id, json::array({Event(1700000000000, "startLevel", {{"lvl", 3}}),
                                Event(1700000001000, "wordSelected",
                                      {{"word", "TOP"}, {"searchResult", "Found"}, {"levelNumber", 3}})}));
}

TEST(Collector, RefusesMalformedBatchesAndStoresNothingOfThem) {
  RunningCollector collector;
  // Each call spoils its own copy of a good batch, so a refusal can come only from that one
  // change.
  auto with = [](auto change) {
    json b = Good();
    change(b);
    return b.dump();
  };
  struct Case {
    const char* what;
    std::string body;
    std::string type = "application/json";
    int status = 400;
  };
  // A case that names no status expects 400. The oversized one is a well-formed batch followed by
  // 9 << 20 = 9437184 spaces, which JSON allows, so its size is what gets it refused with 413.
  const std::vector<Case> cases = {
      {"not JSON", "{\"batch\":"},
      {"not an object", "[1,2]"},
      {"no batch id", with([](json& b) { b.erase("batch"); })},
      {"a path for an id", with([](json& b) { b["batch"] = "../../etc"; })},
      {"a number for an id", with([](json& b) { b["batch"] = 7; })},
      {"no install", with([](json& b) { b.erase("install"); })},
      {"no events", with([](json& b) { b["events"] = json::array(); })},
      {"events not an array", with([](json& b) { b["events"] = "x"; })},
      {"an event not an object", with([](json& b) { b["events"][1] = 5; })},
      {"time as text", with([](json& b) { b["events"][0]["time"] = "soon"; })},
      {"negative time", with([](json& b) { b["events"][0]["time"] = -1; })},
      {"an event name with markup", with([](json& b) { b["events"][0]["event"] = "<script>"; })},
      {"nested parameters", with([](json& b) {
         b["events"][0]["params"]["lvl"] = json{{"a", 1}};
       })},
      {"an array parameter", with([](json& b) { b["events"][0]["params"]["lvl"] = json::array({1}); })},
      {"an overlong text", with([](json& b) { b["events"][1]["params"]["word"] = std::string(2000, 'A'); })},
      {"sent as a form", Good().dump(), "application/x-www-form-urlencoded", 415},
      {"too large",
       Batch("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", json::array({Event(1, "x", {{"t", std::string(1000, 'x')}})})).dump() +
           std::string(9u << 20, ' '),
       "application/json", 413},
  };
  for (const auto& c : cases) {
    auto result = collector.Post(c.body, c.type);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    // Only the 400 answers are expected to carry a JSON error; the bodies of 415 and 413 are not
    // parsed.
    if (c.status == 400) {
      EXPECT_TRUE(json::parse(result->body).contains("error")) << c.what;
    }
  }
  // Several cases spoil just one of their two events, so a count of 0 also shows that the good
  // half of a refused batch is not kept.
  EXPECT_EQ(collector.Store().EventCount(), 0);
  auto fine = collector.Post(Good().dump());
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->status, 200) << "the collector still takes good batches";
}

// The batch id decides what a duplicate is. The body sent three times leaves 2 events, and another
// id with the same events adds 2 more, giving the 4 at the end.
TEST(Collector, ABatchSentAgainIsAcknowledgedAndKeptOnceEvenAfterARestart) {
  RunningCollector collector;
  const std::string body = Good("cafecafecafecafecafecafecafecafe").dump();
  auto first = collector.Post(body);
  ASSERT_TRUE(first);
  EXPECT_EQ(json::parse(first->body),
            (json{{"ack", "cafecafecafecafecafecafecafecafe"}, {"stored", 2}, {"duplicate", false}}));
  auto again = collector.Post(body);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  EXPECT_EQ(json::parse(again->body)["ack"], "cafecafecafecafecafecafecafecafe") << "acknowledged, so the sender stops";
  EXPECT_EQ(json::parse(again->body)["duplicate"], true);
  // The store is closed and reopened on the same file, so the third answer can come only from ids
  // kept in the database, not from memory.
  collector.Restart();
  auto afterRestart = collector.Post(body);
  ASSERT_TRUE(afterRestart);
  EXPECT_EQ(json::parse(afterRestart->body)["duplicate"], true);
  collector.Post(Good("beefbeefbeefbeefbeefbeefbeefbeef").dump());
  EXPECT_EQ(collector.Store().EventCount(), 4);
}

TEST(Collector, KeepsItsEventsInAWalDatabase) {
  RunningCollector collector;
  collector.Post(Good().dump());
  sqlite3* db = nullptr;
  // A second connection, opened while the collector still runs. WAL mode is recorded in the
  // database file, so a new connection reports it too.
  ASSERT_EQ(sqlite3_open(collector.DbPath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
  // Finalizing frees the text that the column pointers refer to, so it comes after the comparison.
  // Each statement must also be finalized before sqlite3_close, which otherwise refuses with
  // SQLITE_BUSY.
  sqlite3_finalize(query);
  sqlite3_prepare_v2(db, "SELECT name, level, params FROM events ORDER BY time", -1, &query, nullptr);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "startLevel");
  // The level has a column of its own, filled here from the lvl parameter, while params keeps the
  // whole object as compact JSON.
  EXPECT_EQ(sqlite3_column_int(query, 1), 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 2)), "{\"lvl\":3}");
  sqlite3_finalize(query);
  sqlite3_close(db);
}

// The game's recorder and uploader against the real collector, through plain HTTP.
TEST(Collector, TheGamesRecorderUploadsEveryEventOnce) {
  RunningCollector collector;
  QuillTest::TempDataDir data;
  Platform::JsonlAnalytics::Settings settings;
  settings.batchEvents = 50;
  settings.uploadUrl = collector.Url();
  int port = collector.Port();
  // The port is captured by value because the recorder may call this after the statement has
  // ended. The URL it passes is ignored: the client is already bound to this port and path. No
  // answer at all becomes a default Reply, unlike an HTTP error, which keeps its status and body.
  settings.post = [port](const std::string&, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post("/v1/batches", body, "application/json");
    if (!result) return Platform::AnalyticsUploader::Reply{};
    return Platform::AnalyticsUploader::Reply{true, result->status, result->body};
  };
  // A short first retry, so that one failed attempt does not use up the ten seconds allowed below.
  settings.uploadTiming.firstRetry = std::chrono::milliseconds(10);
  Platform::JsonlAnalytics sdk(settings);
  sdk.SetClientVersion("0.1.0");
  sdk.Start();
  for (int i = 1; i <= 525; ++i) sdk.RecordEvent({"startLevel", {{"lvl", i}}});
  // 525 events fill ten batches of 50 and leave 25 over. Flush sends off that last part batch,
  // which makes the 11 sent below.
  sdk.Flush();
  ASSERT_TRUE(sdk.Uploader()->WaitUntilEmpty(std::chrono::seconds(10)))
      << collector.Store().EventCount() << " stored, " << sdk.Uploader()->GetStats().failed << " failed, "
      << sdk.Uploader()->GetStats().refused << " refused";
  EXPECT_EQ(collector.Store().EventCount(), 525);
  EXPECT_EQ(sdk.Uploader()->GetStats().sent, 11u);
}

}  // namespace
