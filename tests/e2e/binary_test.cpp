// The real executable, driven the way another program would: arguments, a script on standard
// input answered line by line, the exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "GameFixture.h"

namespace QuillTest {

namespace {

struct Result {
  int code = -1;
  std::string out;
};

// Offline unless told otherwise: a live server someone runs on this machine must not change what
// these runs see (it would invite the daily gift).
Result RunGameBinary(const std::string& arguments, const std::string& input = "") {
  const bool headless = arguments.find("--headless") != std::string::npos;
  const std::string network = headless && arguments.find("--live-server") == std::string::npos ? " --offline" : "";
  std::string command = std::string("printf '") + input + "' | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                        QUILL_BINARY_DIR + "/quillmere " + arguments + network + " 2>&1";
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace

TEST(Binary, BadArgumentsExitTwoWithAMessage) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--bogus", "unknown argument: --bogus"},
      {"--seed banana", "--seed"},
      {"--windowed 10x10", "--windowed"},
      {"--script x.txt", "need --headless"},
      {"--headless --content /nonexistent-folder", "no catalogue.json"},
  };
  for (const auto& c : cases) {
    Result r = RunGameBinary(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << " said: " << r.out;
  }
  Result help = RunGameBinary("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("Usage: quillmere"), std::string::npos);
}

// The back key on the home screen ends the game: a headless run stops there, as the window does,
// and saves on the way out.
TEST(Binary, BackOnTheHomeScreenEndsAHeadlessRun) {
  const std::string dataDir = FreshDataDir("binary-back");
  Result r = RunGameBinary("--headless --data-dir " + dataDir + " --script -", "back\\nstate\\n");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("\"screen\""), std::string::npos) << "nothing runs after the game ends: " << r.out;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "save.json"));
  std::filesystem::remove_all(dataDir);
}

// Progress that could not be written at the end is not a clean run: the exit code says so. A
// folder where the save file should be makes every write of it fail.
TEST(Binary, AFailedFinalSaveEndsWithAnErrorCodeAndSaysSo) {
  const std::string dataDir = FreshDataDir("binary-unsaved");
  std::filesystem::create_directories(std::filesystem::path(dataDir) / "save.json");
  Result r = RunGameBinary("--headless --data-dir " + dataDir + " --script -", "tap PlayButton\\nquit\\n");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("the progress could not be saved"), std::string::npos) << r.out;
  std::filesystem::remove_all(dataDir);
}

TEST(Binary, ScriptFromStandardInputAnswersStateLines) {
  const std::string dataDir = FreshDataDir("binary");
  Result r = RunGameBinary("--headless --data-dir " + dataDir + " --script - --dump-state",
                           "state\\ntap PlayButton\\nwait 1\\nstate\\nbogus command\\nquit\\n");
  // The bad line is reported and makes the exit code 1; the rest still runs.
  EXPECT_EQ(r.code, 1) << r.out;
  std::vector<Platform::JsonValue> states;
  size_t start = 0;
  while (start < r.out.size()) {
    size_t end = r.out.find('\n', start);
    std::string line = r.out.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line[0] == '{')
      if (auto json = Platform::JsonValue::Parse(line)) states.push_back(*json);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(states.size(), 3u) << r.out;  // two state commands and the dump at the end
  EXPECT_EQ(states[0]["screen"].AsString(), "main");
  EXPECT_EQ(states[1]["screen"].AsString(), "game");
  EXPECT_EQ(states[1]["level"]["id"].AsString(), "Quillmere_1");
  for (const char* field : {"coins", "storedHints", "storedPicks", "storedMultiHints", "storedMultiPicks", "points",
                            "lastCompleted", "next", "popups"})
    EXPECT_TRUE(states[1].Has(field)) << field;
  EXPECT_NE(r.out.find("script line 5"), std::string::npos);
  std::filesystem::remove_all(dataDir);
}

}  // namespace QuillTest
