/*
 * Checks how KeyValueStore keeps integers in prefs.json: values change in memory, reach the disk
 * only through Flush, and are then seen by a store made later. Reading back through a new store
 * shows what was really saved. Other tests cover files that cannot be used, a write that fails and
 * a data directory that is set late. The fixture freezes the clock, because the names of corrupt
 * files kept aside contain the current second.
 */
#include <gtest/gtest.h>

#include "platform/AppStorage.h"
#include "platform/AppStorageTesting.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "services_TempDataDir.h"

using Platform::KeyValueStore;
using Platform::LogCapture;

namespace {

class ServicesKeyValueStore : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Clock::SetFakeNow(1700000000000); }
  void TearDown() override {
    Platform::Clock::ClearFakes();
    // `data` is a member, so its destructor runs after TearDown: the shared instance is dropped
    // while the test's directory still exists, and the next test starts with a new one.
    KeyValueStore::ResetInstance();
  }
  QuillTest::TempDataDir data;
};

TEST_F(ServicesKeyValueStore, ValuesPersistAcrossInstancesOnlyAfterFlush) {
  {
    KeyValueStore store;
    EXPECT_EQ(store.GetInt("NextDaily"), 0);
    EXPECT_EQ(store.GetInt("NextDaily", 7), 7);
    EXPECT_FALSE(store.HasKey("NextDaily"));
    store.SetInt("NextDaily", 1700086400);
    store.SetInt("hasRatedUs", 1);
    store.SetInt("negative", -5);
    EXPECT_EQ(store.GetInt("NextDaily"), 1700086400);
    EXPECT_FALSE(data.Files().size()) << "nothing is written before Flush";
    EXPECT_TRUE(store.Flush());
  }
  KeyValueStore reopened;
  EXPECT_EQ(reopened.GetInt("NextDaily"), 1700086400);
  EXPECT_EQ(reopened.GetInt("hasRatedUs"), 1);
  EXPECT_EQ(reopened.GetInt("negative"), -5);
  EXPECT_TRUE(reopened.HasKey("hasRatedUs"));

  reopened.DeleteKey("hasRatedUs");
  reopened.SetInt("unflushed", 3);
  EXPECT_FALSE(reopened.HasKey("hasRatedUs"));
  EXPECT_TRUE(reopened.Flush());
  reopened.SetInt("lost", 1);  // never flushed

  // `reopened` is still alive with an unflushed value, so this also shows that two stores share
  // nothing but the file.
  KeyValueStore third;
  EXPECT_FALSE(third.HasKey("hasRatedUs"));
  EXPECT_EQ(third.GetInt("unflushed"), 3);
  EXPECT_FALSE(third.HasKey("lost"));
  EXPECT_EQ(data.Files(), std::vector<std::string>{"prefs.json"});
}

TEST_F(ServicesKeyValueStore, CorruptFileIsKeptAsideAndDefaultsAreUsed) {
  const std::string corrupt[] = {"{\"a\":1", "[1,2]", "", "\xff\xfe", "\"just text\"", "null"};
  for (const auto& text : corrupt) {
    SCOPED_TRACE(text);
    // Each round needs an empty directory: a corrupt-1700000000 file left by the round before
    // would push this one to a name with `-1` at the end.
    std::filesystem::remove_all(data.Dir());
    std::filesystem::create_directory(data.Dir());
    data.WriteRaw("prefs.json", text);
    LogCapture log;
    KeyValueStore store;
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "prefs.json is corrupt"));
    EXPECT_TRUE(log.Contains("kept as prefs.json.corrupt-1700000000"));
    EXPECT_EQ(data.ReadRaw("prefs.json.corrupt-1700000000"), text) << "the bad file is kept byte for byte";

    store.SetInt("a", 2);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore().GetInt("a"), 2);
  }
}

TEST_F(ServicesKeyValueStore, SecondCorruptionInTheSameSecondDoesNotOverwriteTheFirst) {
  data.WriteRaw("prefs.json", "first bad");
  { KeyValueStore().GetInt("x"); }
  data.WriteRaw("prefs.json", "second bad");
  LogCapture log;
  { KeyValueStore().GetInt("x"); }
  // The frozen clock gives both files the suffix 1700000000, so the second gets an extra `-1`
  // instead of replacing the first.
  EXPECT_EQ(data.ReadRaw("prefs.json.corrupt-1700000000"), "first bad");
  EXPECT_EQ(data.ReadRaw("prefs.json.corrupt-1700000000-1"), "second bad");
}

TEST_F(ServicesKeyValueStore, MembersThatAreNotNumbersAreSkipped) {
  data.WriteRaw("prefs.json", R"({"good":4,"text":"x","list":[1],"float":2.7})");
  LogCapture log;
  KeyValueStore store;
  EXPECT_EQ(store.GetInt("good"), 4);
  // Numbers with a fraction are accepted and truncated, here 2.7 to 2; the two log entries counted
  // below are for `text` and `list`.
  EXPECT_EQ(store.GetInt("float"), 2);
  EXPECT_FALSE(store.HasKey("text"));
  EXPECT_FALSE(store.HasKey("list"));
  EXPECT_EQ(log.Count("Ignoring"), 2);
  EXPECT_FALSE(log.Contains("corrupt"));
}

TEST_F(ServicesKeyValueStore, FailedFlushKeepsChangesForTheNextFlush) {
  KeyValueStore store;
  store.SetInt("adConsentAsked", 1);
  Platform::AppStorageTesting::SetFailurePoint(Platform::AppStorageTesting::FailurePoint::Rename);
  {
    LogCapture log;
    EXPECT_FALSE(store.Flush());
  }
  Platform::AppStorageTesting::SetFailurePoint(Platform::AppStorageTesting::FailurePoint::None);
  // No value is set between the two calls, so the failed Flush must have left the change pending
  // for this one to write it.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(KeyValueStore().GetInt("adConsentAsked"), 1);
}

TEST_F(ServicesKeyValueStore, ProcessWideInstanceIsSharedAndResettable) {
  KeyValueStore::Instance().SetInt("WiggleCount", 2);
  EXPECT_EQ(&KeyValueStore::Instance(), &KeyValueStore::Instance());
  EXPECT_EQ(KeyValueStore::Instance().GetInt("WiggleCount"), 2);
  KeyValueStore::ResetInstance();
  EXPECT_FALSE(KeyValueStore::Instance().HasKey("WiggleCount")) << "reset drops unflushed values";
  KeyValueStore::Instance().SetInt("WiggleCount", 3);
  KeyValueStore::Instance().Flush();
  KeyValueStore::ResetInstance();
  EXPECT_EQ(KeyValueStore::Instance().GetInt("WiggleCount"), 3);
}

TEST_F(ServicesKeyValueStore, ValuesSetBeforeTheDirectoryIsKnownDoNotWipeTheStoredOnes) {
  data.WriteRaw("prefs.json", R"({"first_played":1,"WiggleCount":5})");
  Platform::AppStorage::ClearDataDirectory();
  KeyValueStore early;
  {
    LogCapture log;
    early.SetInt("WiggleCount", 6);
    EXPECT_FALSE(early.Flush());
    EXPECT_TRUE(log.Contains("No data directory"));
  }
  ASSERT_TRUE(Platform::AppStorage::SetDataDirectory(data.Dir()));
  // Until now `early` held WiggleCount only. Once the directory is set, the stored file is merged
  // in beneath it: first_played comes from the file as 1, while the 6 in memory beats the stored
  // 5. A flush without this merge would erase first_played.
  EXPECT_EQ(early.GetInt("first_played"), 1);
  EXPECT_EQ(early.GetInt("WiggleCount"), 6) << "the value set meanwhile wins";
  EXPECT_TRUE(early.Flush());
  KeyValueStore later;
  EXPECT_EQ(later.GetInt("first_played"), 1);
  EXPECT_EQ(later.GetInt("WiggleCount"), 6);
}

}  // namespace
