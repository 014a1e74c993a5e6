// The real game killed at random moments while it writes its saves: after every kill the next
// start finds save.json and prefs.json whole and holding at least the progress it confirmed.
// The seed is fixed so a failure comes back on the next run; QUILL_KILL_SEED picks another, and
// QUILL_KILL_COUNT another number of kills (the sanitizer build, whose game starts several times
// slower, runs fewer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "kill/KillRounds.h"

namespace {

TEST(Kill, EveryKillDuringSavesLeavesFilesThatParseAndHoldTheConfirmedProgress) {
  QuillKill::KillOptions options;
  options.binary = std::string(QUILL_BINARY_DIR) + "/quillmere";
  options.content = QUILL_CONTENT_DIR;
  const auto base = std::filesystem::temp_directory_path() / ("quill-kill-" + std::to_string(::getpid()));
  options.dataDir = (base / "data").string();
  options.logPath = (base / "game.log").string();
  options.kills = 30;
  if (const char* count = std::getenv("QUILL_KILL_COUNT")) options.kills = std::max(1, std::atoi(count));
  if (const char* seed = std::getenv("QUILL_KILL_SEED")) options.seed = std::uint32_t(std::strtoul(seed, nullptr, 10));
  std::filesystem::create_directories(base);

  const QuillKill::Tally tally = QuillKill::KillRunner(options).Run();
  std::string problems;
  for (const auto& p : tally.problems) problems += "\n  " + p;
  SCOPED_TRACE("seed " + std::to_string(options.seed) + ", the game's log in " + options.logPath + problems);
  EXPECT_EQ(tally.startFailures, 0);
  EXPECT_EQ(tally.kills, options.kills);
  EXPECT_EQ(tally.savesReadable, tally.kills);
  EXPECT_EQ(tally.progressHeld, tally.kills);
  EXPECT_EQ(tally.leftoversKept, 0) << "a start removes what a killed write left";
  EXPECT_GT(tally.levelsCompleted, 0) << "the rounds play on, level after level";
  if (!HasFailure()) std::filesystem::remove_all(base);
}

}  // namespace
