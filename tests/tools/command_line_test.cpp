// The designer tool as a designer runs it: messages name the file and line; bad input exits non-zero.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ToolTestFiles.h"
#include "platform/Json.h"

namespace {
namespace fs = std::filesystem;

// An exitCode of -1 means there was no normal exit: the pipe never opened or a signal ended the
// tool.
struct ToolRun {
  int exitCode = -1;
  std::string output;
};

// Runs the tool through the shell with stderr folded into stdout, so messages from both land in
// output. The arguments reach the shell as written, which is why callers put single quotes round
// their paths.
ToolRun RunTool(const std::string& arguments) {
  fs::path tool = fs::path(QUILL_BINARY_DIR) / "quillmere-levels";
  ToolRun run;
  std::string command = "'" + tool.string() + "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  // The output is read to its end before pclose, so a talkative tool cannot stall on a full pipe.
  // The buffer has no terminator, hence the append by length.
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  // pclose returns a packed wait status; the exit code in it means something only after a normal
  // exit.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Gives each test an output path that does not exist yet; a test that puts files there itself
// creates the folder first.
class ToolCommandLine : public testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp before out_ is set, and TearDown relies on that empty path.
    if (!fs::exists(fs::path(QUILL_BINARY_DIR) / "quillmere-levels")) GTEST_SKIP() << "quillmere-levels is not built";
    // The process id keeps test processes running side by side out of each other's folder.
    out_ = fs::temp_directory_path() / ("quill-tool-test-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same id may have left.
    fs::remove_all(out_);
  }
  void TearDown() override {
    if (!out_.empty()) fs::remove_all(out_);
  }
  fs::path out_;
};

TEST_F(ToolCommandLine, ImportWritesGoodRowsAndNamesTheLineOfEachBadOne) {
  fs::path data = fs::path(QUILL_TEST_DATA) / "tools";
  // The blocked list is named outright, so the search for one beside the table, and its warning,
  // must not come up.
  ToolRun run =
      RunTool("import '" + (data / "bad-table.csv").string() + "' '" + out_.string() + "' --blocked '" +
              (data / "blocked.txt").string() + "' --dictionary '" + (data / "dictionary.txt").string() + "'");
  // Bad rows make the exit code 1 but do not stop the import: the good rows are still written, as
  // checked below.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  for (const char* fragment :
       {"bad-table.csv:3: row has 5 values", "bad-table.csv:4: file name \"../escape\"", "bad-table.csv:5: \"T0P\"",
        "bad-table.csv:6: \"top\" appears twice", "bad-table.csv:7: layout \"round\"",
        "bad-table.csv:9: note: no crossword", "bad-table.csv:10: \"TABEL\" is not in the dictionary",
        "bad-table.csv:11: pack and category \"0,0\" do not match level 30, which belongs to pack and category 1,0",
        "bad-table.csv:12: level number 1105 is outside 1 to 1104",
        "bad-table.csv:14: the words need 13 letters; the wheel shows at most 10",
        "bad-table.csv:15: \"SMUTS\" is on the blocked list",
        "bad-table.csv:16: \"STRAWBERRIES\" has 12 letters, more than the wheel's 10"})
    EXPECT_NE(run.output.find(fragment), std::string::npos) << fragment << "\n" << run.output;
  EXPECT_EQ(run.output.find("warning: no blocked-words.txt"), std::string::npos) << run.output;
  for (const char* written : {"Good_1.json", "Listed_7.json", "Apart_8.json", "Quillmere_5.json"})
    EXPECT_TRUE(fs::exists(out_ / written)) << written;
  for (const char* refused : {"Misspelt_10.json", "Quillmere_30.json", "Quillmere_1105.json", "Wide_14.json",
                              "Inflected_15.json", "Long_16.json"})
    EXPECT_FALSE(fs::exists(out_ / refused)) << refused;
  // The row named ../escape would have landed here, one level above the output folder.
  EXPECT_FALSE(fs::exists(out_.parent_path() / "escape.json"));
  // value_or turns a missing file into a failed search instead of an exception.
  EXPECT_NE(tooltest::ReadFile(out_ / "Listed_7.json").value_or("").find("\"type\":1"), std::string::npos);
}

TEST_F(ToolCommandLine, ImportWarnsWhenNoBlockedListIsBesideTheTable) {
  fs::create_directories(out_ / "tables");
  // Ten word columns, of which the row fills two; the empty ones are allowed.
  std::ofstream(out_ / "tables/one.csv")
      << "fileName,packIndex,categoryIndex,word1,word2,word3,word4,word5,word6,word7,word8,word9,word10\n"
         "Good_1,0,0,TOP,POT,,,,,,,,\n";
  std::string dictionary = (fs::path(QUILL_TEST_DATA) / "tools/dictionary.txt").string();
  ToolRun run = RunTool("import '" + (out_ / "tables/one.csv").string() + "' '" + (out_ / "levels").string() +
                        "' --dictionary '" + dictionary + "'");
  // A missing blocked list only warns and leaves the exit code at 0.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("warning: no blocked-words.txt beside"), std::string::npos) << run.output;
  // Goes in out_, next to the tables and levels folders and not inside tables, so the search
  // reaches beyond the table's own folder.
  std::ofstream(out_ / "blocked-words.txt") << "damn\n";
  ToolRun besides = RunTool("import '" + (out_ / "tables/one.csv").string() + "' '" + (out_ / "levels").string() +
                            "' --dictionary '" + dictionary + "'");
  EXPECT_EQ(besides.output.find("warning"), std::string::npos) << besides.output;
}

TEST_F(ToolCommandLine, OrganizeEmptiesANamedPackAfterTheDestinationsAndNamesStrayLevels) {
  fs::create_directories(out_ / "levels");
  // The files hold only {}, so the name alone must decide where each level goes.
  for (const char* name : {"Quillmere_1", "Quillmere_1105", "Daily_1"})
    std::ofstream(out_ / "levels" / (std::string(name) + ".json")) << "{}";
  std::string packs;
  // Fills indexes 0 to 9, which puts Extra at 10 and the unnamed pack at 11. Every entry may end
  // in a comma because those two follow.
  for (int p = 0; p < 10; ++p) packs += R"({"packName":"P","categories":[{"levels":[]}]},)";
  std::ofstream(out_ / "catalogue.json") << "{\"packs\":[" << packs
                                         << R"({"packName":"Extra","categories":[{"levels":["levels/old.json"]}]},)"
                                         << R"({"packName":"","categories":[{"levels":[]}]}]})";
  // Rewrites the catalogue in place; the same path is read back below.
  ToolRun run = RunTool("organize '" + (out_ / "catalogue.json").string() + "'");
  // A stray level is reported and left out, but it is not a failure.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Quillmere_1105.json: level number 1105 belongs to no category; left out"),
            std::string::npos)
      << run.output;
  std::optional<Platform::JsonValue> root =
      Platform::JsonValue::Parse(tooltest::ReadFile(out_ / "catalogue.json").value_or(""));
  ASSERT_TRUE(root);
  EXPECT_EQ((*root)["packs"][0]["categories"][0]["levels"].Size(), 1u);
  EXPECT_EQ((*root)["packs"][10]["categories"][0]["levels"].Size(), 0u);  // named, not a destination: emptied
  // The daily level goes to the pack with the empty name, after the emptied one.
  ASSERT_EQ((*root)["packs"][11]["categories"][0]["levels"].Size(), 1u);
  EXPECT_EQ((*root)["packs"][11]["categories"][0]["levels"][0].AsString(), "levels/Daily_1.json");
}

TEST_F(ToolCommandLine, FrequenciesCutsTheCommonBandWithItsLicence) {
  fs::path index = fs::path(QUILL_TEST_DATA) / "tools/frequencies/index.json";
  // Nothing has created out_ at this point, so the tool has to make the folder itself.
  ToolRun run =
      RunTool("frequencies '" + index.string() + "' '" + (out_ / "common-words.txt").string() + "' --min-count 100");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string band = tooltest::ReadFile(out_ / "common-words.txt").value_or("");
  // The licence travels as # lines, its blank line becoming a bare #.
  EXPECT_NE(band.find("# Sample Licence\n#\n# Use freely.\n"), std::string::npos) << band;
  // Compares everything from "you" to the end, so an extra word fails too. If "you" is missing,
  // npos + 1 wraps to 0 and the whole text is compared, which also fails.
  EXPECT_EQ(band.substr(band.find("\nyou\n") + 1),
            "you\nstone\nnotes\n");  // no names, fragments, rare words or one-letter ones
  // A count that is not a number exits with 2, like the malformed commands in the verify test.
  EXPECT_EQ(
      RunTool("frequencies '" + index.string() + "' '" + (out_ / "x.txt").string() + "' --min-count zero").exitCode, 2);
}

// Pins figures of the real content, so adding or removing levels means updating them here. The
// total agrees with its parts: 1104 numbered levels and 367 daily ones make 1471.
TEST_F(ToolCommandLine, StatsPrintsTheShippedFigures) {
  ToolRun run = RunTool("stats '" + (tooltest::SourceDir() / "content/catalogue.json").string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The line break after a figure stops 1471 from matching the start of a longer number.
  for (const char* line :
       {"levels: 1471\n", "blocked target words: 0\n",
        "obscure target words (outside the common band): 0 in 0 levels\n",
        "plural-heavy boards (half or more words end in S): 0\n", "levels repeating an earlier puzzle: 0\n",
        "letter sets shared by several levels: 0 sets, 0 levels\n", "daily        367"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

// Separates two exit codes: 1 when the catalogue cannot be read or has broken levels, 2 when the
// command line itself is wrong.
TEST_F(ToolCommandLine, VerifyExitsNonZeroOnBrokenLevelsAndZeroOnTheShippedOnes) {
  ToolRun broken = RunTool("verify '" + (fs::path(QUILL_TEST_DATA) / "tools/broken/catalogue.json").string() + "'");
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_NE(broken.output.find("levels/touching.json: "), std::string::npos) << broken.output;
  // A level path that climbs out of the catalogue's folder is reported as a problem of its own.
  EXPECT_NE(broken.output.find("../outside-folder.json: the path leaves the catalogue's folder"), std::string::npos)
      << broken.output;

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
  // Only the catalogue and the word lists are copied. The levels and tables are left out, so those
  // compared below have to come from the build.
  fs::copy_file(content / "catalogue.json", out_ / "catalogue.json");
  fs::copy_file(content / "blocked-words.txt", out_ / "blocked-words.txt");
  fs::copy_file(content / "uncommon-words.txt", out_ / "uncommon-words.txt");
  fs::copy_file(content / "common-words.txt", out_ / "common-words.txt");
  ToolRun run = RunTool("build '" + out_.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A sample from both ends and the middle of the numbered levels, plus a daily one and a table.
  // The catalogue is input as well as output, so the build must reproduce it unchanged.
  for (const char* file : {"levels/Quillmere_1.json", "levels/Quillmere_640.json", "levels/Quillmere_1104.json",
                           "levels/Daily_200.json", "tables/05-mexico.csv", "catalogue.json"})
    EXPECT_EQ(tooltest::ReadFile(out_ / file), tooltest::ReadFile(content / file)) << file;
}
}  // namespace
