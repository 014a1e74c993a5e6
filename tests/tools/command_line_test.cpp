// The designer tool as a designer runs it: messages name the file and line; bad input exits non-zero.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "ToolTestFiles.h"

namespace {
namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string output;
};

ToolRun RunTool(const std::string& arguments) {
  fs::path tool = fs::path(QUILL_BINARY_DIR) / "quillmere-levels";
  ToolRun run;
  std::string command = "'" + tool.string() + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class ToolCommandLine : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(QUILL_BINARY_DIR) / "quillmere-levels")) GTEST_SKIP() << "quillmere-levels is not built";
    out_ = fs::temp_directory_path() / ("quill-tool-test-" + std::to_string(::getpid()));
    fs::remove_all(out_);
  }
  void TearDown() override {
    if (!out_.empty()) fs::remove_all(out_);
  }
  fs::path out_;
};

TEST_F(ToolCommandLine, ImportWritesGoodRowsAndNamesTheLineOfEachBadOne) {
  std::string table = (fs::path(QUILL_TEST_DATA) / "tools/bad-table.csv").string();
  ToolRun run = RunTool("import '" + table + "' '" + out_.string() + "' --blocked /dev/null");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* fragment : {"bad-table.csv:3: row has 5 values", "bad-table.csv:4: file name \"../escape\"",
                               "bad-table.csv:5: \"T0P\"", "bad-table.csv:6: \"top\" appears twice",
                               "bad-table.csv:7: layout \"round\"", "bad-table.csv:9: note: no crossword"})
    EXPECT_NE(run.output.find(fragment), std::string::npos) << fragment << "\n" << run.output;
  EXPECT_TRUE(fs::exists(out_ / "Good_1.json"));
  EXPECT_TRUE(fs::exists(out_ / "Listed_7.json"));
  EXPECT_TRUE(fs::exists(out_ / "Apart_8.json"));
  EXPECT_FALSE(fs::exists(out_.parent_path() / "escape.json"));
  EXPECT_NE(tooltest::ReadFile(out_ / "Listed_7.json").value_or("").find("\"type\":1"), std::string::npos);
}

TEST_F(ToolCommandLine, VerifyExitsNonZeroOnBrokenLevelsAndZeroOnTheShippedOnes) {
  ToolRun broken = RunTool("verify '" + (fs::path(QUILL_TEST_DATA) / "tools/broken/catalogue.json").string() + "'");
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.output.find("levels/touching.json: "), std::string::npos) << broken.output;
  EXPECT_NE(broken.output.find("../outside-folder.json: the path leaves the catalogue's folder"), std::string::npos) << broken.output;

  ToolRun shipped = RunTool("verify '" + (tooltest::SourceDir() / "content/catalogue.json").string() + "'");
  EXPECT_EQ(shipped.exitCode, 0) << shipped.output;

  EXPECT_EQ(RunTool("verify /nonexistent/catalogue.json").exitCode, 1);
  EXPECT_EQ(RunTool("import").exitCode, 2);
  EXPECT_EQ(RunTool("nonsense").exitCode, 2);
}

TEST_F(ToolCommandLine, RebuildingTheContentGivesTheShippedFilesAgain) {
  // Generation is seeded: a fresh build from the same dictionary must match what is committed.
  fs::path content = tooltest::SourceDir() / "content";
  if (!fs::exists("/usr/share/dict/american-english-small")) GTEST_SKIP() << "the common word list is not installed";
  fs::create_directories(out_);
  fs::copy_file(content / "catalogue.json", out_ / "catalogue.json");
  fs::copy_file(content / "blocked-words.txt", out_ / "blocked-words.txt");
  fs::copy_file(content / "uncommon-words.txt", out_ / "uncommon-words.txt");
  ToolRun run = RunTool("build '" + out_.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* file : {"levels/Quillmere_1.json", "levels/Quillmere_640.json", "levels/Quillmere_1104.json",
                           "levels/Daily_200.json", "tables/05-mexico.csv", "catalogue.json"})
    EXPECT_EQ(tooltest::ReadFile(out_ / file), tooltest::ReadFile(content / file)) << file;
}
}  // namespace
