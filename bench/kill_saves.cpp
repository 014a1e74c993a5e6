// The kill run: the real game SIGKILLed a thousand times at random moments while it writes its
// saves, in one data folder, as the kill test does a few dozen times. Prints how many kills
// left files that parse, how many kept the confirmed progress, and how many caught a write half
// way (its temporary left beside the files, for the next start to remove).
//
//   build/bench_kill_saves [--kills N] [--seed S]
// Exits 1 when any kill lost or damaged progress.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/kill/KillRounds.h"

int main(int argc, char** argv) {
  QuillKill::KillOptions options;
  options.kills = 1000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--kills")) options.kills = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seed")) options.seed = std::uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
  }
  options.binary = std::string(QUILL_BINARY_DIR) + "/quillmere";
  options.content = QUILL_CONTENT_DIR;
  const auto base = std::filesystem::temp_directory_path() / ("quill-kill-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(base);
  options.dataDir = (base / "data").string();
  options.logPath = (base / "game.log").string();

  const QuillKill::Tally t = QuillKill::KillRunner(options).Run();
  std::printf(
      "seed %u\nkills %d\nsaves readable %d\nprogress held %d\nkilled mid-write (leftovers) %d\n"
      "leftovers kept past the next start %d\nstarts that never answered %d\nlevels completed %d\n",
      options.seed, t.kills, t.savesReadable, t.progressHeld, t.killedMidWrite, t.leftoversKept, t.startFailures,
      t.levelsCompleted);
  for (const auto& p : t.problems) std::printf("  %s\n", p.c_str());
  const bool sound = t.kills == options.kills && t.savesReadable == t.kills && t.progressHeld == t.kills &&
                     t.leftoversKept == 0 && t.startFailures == 0;
  if (sound) std::filesystem::remove_all(base);
  return sound ? 0 : 1;
}
