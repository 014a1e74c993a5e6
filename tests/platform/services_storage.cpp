/*
 * Checks that AppStorage replaces a file completely or not at all, and reaches nothing outside the
 * data directory. A write goes to a temporary that is renamed over the target, after which the
 * directory is synced; AppStorageTesting makes a chosen step fail so that the outcome can be
 * examined. Tests look at the folder itself through TempDataDir, not just at AppStorage's answers,
 * and LogCapture shows what was reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/AppStorage.h"
#include "platform/AppStorageTesting.h"
#include "platform/Log.h"
#include "services_TempDataDir.h"

using Platform::AppStorage;
using Platform::AppStorageTesting;
using Platform::LogCapture;
using Failure = Platform::AppStorageTesting::FailurePoint;

namespace {

class ServicesStorage : public ::testing::Test {
 protected:
  QuillTest::TempDataDir data;
};

// A save killed half-way leaves its temporary behind; start-up removes those, and only those.
TEST_F(ServicesStorage, LeftoverTemporariesOfWritesAreRemovedAndNothingElse) {
  // A leftover is recognised by a leading dot, `.tmp-` and six letters or digits at the very end,
  // as in `.save.json.tmp-Ab3dE9`.
  const std::vector<std::string> leftovers = {".save.json.tmp-Ab3dE9", ".prefs.json.tmp-000000",
                                              ".save.json.unreadable-17.tmp-zzzzzz"};
  // The near misses each break one part of that pattern: `short` has five characters, one name
  // lacks the leading dot, one goes on after the six, and `Ab.dE9` has a dot among them.
  const std::vector<std::string> kept = {
      "save.json", ".save.json.tmp-short", "save.json.tmp-Ab3dE9", ".save.json.tmp-Ab3dE9.old", ".save.json.tmp-Ab.dE9",
      "notes.txt"};
  for (const auto& name : leftovers) data.WriteRaw(name, "half a save");
  for (const auto& name : kept) data.WriteRaw(name, "keep");
  // The name fits the pattern, but it is a directory and must stay.
  std::filesystem::create_directory(data.PathOf(".folder.tmp-ABCDEF"));
  LogCapture log;
  EXPECT_EQ(AppStorage::RemoveLeftoverTemporaries(), 3);
  EXPECT_TRUE(log.Contains("Removed 3 temporary file(s)"));
  std::vector<std::string> expected = kept;
  expected.push_back(".folder.tmp-ABCDEF");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(data.Files(), expected);
  EXPECT_EQ(AppStorage::RemoveLeftoverTemporaries(), 0);
}

TEST_F(ServicesStorage, WritesReadsReplacesAndDeletes) {
  EXPECT_EQ(AppStorage::DataDirectory(), data.Dir());
  EXPECT_FALSE(AppStorage::Exists("save.json"));
  EXPECT_FALSE(AppStorage::ReadText("save.json").has_value());

  ASSERT_TRUE(AppStorage::WriteText("save.json", "{\"a\":1}"));
  EXPECT_TRUE(AppStorage::Exists("save.json"));
  EXPECT_EQ(AppStorage::ReadText("save.json"), "{\"a\":1}");

  std::string big(300000, 'x');
  // A NUL in the middle shows that length, not a terminator, decides what is written and read.
  big[12345] = '\0';
  ASSERT_TRUE(AppStorage::WriteText("save.json", big));
  EXPECT_EQ(AppStorage::ReadText("save.json"), big);
  ASSERT_TRUE(AppStorage::WriteText("save.json", ""));
  // An empty file reads as an empty string, which is different from the nullopt of a missing one.
  EXPECT_EQ(AppStorage::ReadText("save.json"), "");
  EXPECT_EQ(data.Files(), std::vector<std::string>{"save.json"});

  EXPECT_TRUE(AppStorage::Rename("save.json", "moved.json"));
  EXPECT_FALSE(AppStorage::Exists("save.json"));
  EXPECT_TRUE(AppStorage::Delete("moved.json"));
  LogCapture log;
  EXPECT_FALSE(AppStorage::Delete("moved.json"));
  EXPECT_TRUE(log.Entries().empty()) << "deleting a missing file is not an error";
}

TEST_F(ServicesStorage, FailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
  // These steps fail before the new content takes its place, so the old file must remain.
  // SyncDirectory is absent because it runs after the rename, where a failure is only a warning;
  // the test for it follows below.
  const Failure points[] = {Failure::CreateTemporary, Failure::Write, Failure::SyncFile, Failure::Close,
                            Failure::Rename};
  for (Failure point : points) {
    SCOPED_TRACE(int(point));
    ASSERT_TRUE(AppStorage::WriteText("save.json", "old content"));
    AppStorageTesting::SetFailurePoint(point);
    LogCapture log;
    EXPECT_FALSE(AppStorage::WriteText("save.json", "new content that is longer than the old"));
    AppStorageTesting::SetFailurePoint(Failure::None);

    EXPECT_EQ(AppStorage::ReadText("save.json"), "old content");
    EXPECT_EQ(data.Files(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, data.PathOf("save.json"))) << "the log names the path";
    EXPECT_TRUE(log.Contains("failed (")) << "and the reason";
  }
}

TEST_F(ServicesStorage, FailedFirstWriteCreatesNoFile) {
  AppStorageTesting::SetFailurePoint(Failure::Rename);
  LogCapture log;
  EXPECT_FALSE(AppStorage::WriteText("fresh.json", "text"));
  EXPECT_TRUE(data.Files().empty());
}

TEST_F(ServicesStorage, DirectorySyncFailureAfterTheRenameKeepsTheNewContent) {
  ASSERT_TRUE(AppStorage::WriteText("save.json", "old"));
  AppStorageTesting::SetFailurePoint(Failure::SyncDirectory);
  LogCapture log;
  // The rename has already put the new content in place, so `false` would wrongly tell the caller
  // that the old text remains.
  EXPECT_TRUE(AppStorage::WriteText("save.json", "new"));
  EXPECT_EQ(AppStorage::ReadText("save.json"), "new");
  EXPECT_EQ(data.Files(), std::vector<std::string>{"save.json"});
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "could not sync its directory"));
}

TEST_F(ServicesStorage, NamesThatCouldLeaveTheDataDirectoryAreRefused) {
  data.WriteRaw("keep.json", "precious");
  // Refused are an empty name, an absolute path, an empty part as in `a//b`, and a `..` part even
  // where it would stay inside, as in `sub/..`. The length 10 keeps the NUL: a C call would see
  // just `x` and miss what follows.
  const std::string refused[] = {"",   "/etc/passwd", "../escape.json", "a/../../escape.json",
                                 "..", "sub/..",      "a//b",           std::string("x\0/../../e", 10),
                                 "/"};
  for (const auto& name : refused) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(AppStorage::PathFor(name).has_value());
    EXPECT_FALSE(AppStorage::WriteText(name, "evil"));
    EXPECT_FALSE(AppStorage::ReadText(name).has_value());
    EXPECT_FALSE(AppStorage::Exists(name));
    EXPECT_FALSE(AppStorage::Delete(name));
    EXPECT_FALSE(AppStorage::Rename("keep.json", name));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Refused file name"));
  }
  EXPECT_EQ(data.ReadRaw("keep.json"), "precious");
  // `../escape.json` would land in Root(), the parent of the data directory.
  EXPECT_FALSE(std::filesystem::exists(data.Root() + "/escape.json"));

  // Dots inside a name and sub-folders that exist are fine.
  EXPECT_TRUE(AppStorage::WriteText("a..b.json", "ok"));
  std::filesystem::create_directory(data.PathOf("levels"));
  EXPECT_TRUE(AppStorage::WriteText("levels/one.json", "ok"));
  EXPECT_EQ(AppStorage::ReadText("levels/one.json"), "ok");
}

TEST_F(ServicesStorage, DataDirectoryIsCreatedAndNormalised) {
  // The parents do not exist yet, and the trailing slash has to go so that PathFor yields no
  // double slash. The folder lies under Root(), so the fixture removes it as well.
  const std::string nested = data.Root() + "/deeper/still/";
  ASSERT_TRUE(AppStorage::SetDataDirectory(nested));
  EXPECT_EQ(AppStorage::DataDirectory(), data.Root() + "/deeper/still");
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(AppStorage::PathFor("save.json"), data.Root() + "/deeper/still/save.json");

  // A path that cannot be a directory is refused and the current one kept.
  std::ofstream(data.Root() + "/plainfile") << "x";
  LogCapture log;
  EXPECT_FALSE(AppStorage::SetDataDirectory(data.Root() + "/plainfile"));
  EXPECT_FALSE(AppStorage::SetDataDirectory(""));
  EXPECT_EQ(AppStorage::DataDirectory(), data.Root() + "/deeper/still");
  EXPECT_EQ(log.Count("[AppStorage]"), 2);
}

TEST_F(ServicesStorage, UnreadableFileIsLoggedNotCrashed) {
  // A directory in place of the file cannot be read as text even when the tests run as root, who
  // is not held back by permission bits. It does not count as existing either.
  std::filesystem::create_directory(data.PathOf("folder.json"));
  LogCapture log;
  EXPECT_FALSE(AppStorage::ReadText("folder.json").has_value());
  EXPECT_FALSE(AppStorage::Exists("folder.json"));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, data.PathOf("folder.json")));
}

}  // namespace
