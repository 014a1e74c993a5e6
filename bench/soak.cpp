// The soak run: a headless bot plays every level of the catalogue, the regular ones and the
// daily puzzles, through the real game binary, starting the process again every 50 levels.
// Prints the levels played, the crashes, the leak reports (a sanitizer build of the game reports
// its leaks when each process ends) and the resident memory at the start and the end of the
// run and of each process; the target is memory flat within 10%.
//
//   build/bench_soak [--levels N] [--per-run 50] [--binary PATH]
// --levels plays only the first N levels (a quick run); --binary plays another build of the game,
// such as the sanitizer one (out/asan/quillmere).
//
// The daily puzzles wait for their day in the game; here they are played as one more pack of
// ordinary levels after the last city, in a copy of the content with that catalogue.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "../tests/kill/KillRounds.h"

namespace {

namespace fs = std::filesystem;
using QuillKill::Clock;
using QuillKill::GameProcess;
using QuillKill::Json;

// A content folder whose catalogue holds the daily puzzles as a regular pack before their own.
int WriteSoakContent(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.path().filename() != "catalogue.json")  // copies: the game refuses links leading outside
      fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
  std::ifstream in(from / "catalogue.json");
  Json catalogue = Json::parse(in, nullptr, false);
  if (catalogue.is_discarded()) return -1;
  auto& packs = catalogue["packs"];
  Json daily = packs.back();
  int levels = 0;
  Json dailyAsLevels = daily;
  dailyAsLevels["packName"] = "Daily Puzzles";
  dailyAsLevels["categories"] = Json::array();
  const auto& files = daily["categories"][0]["levels"];
  for (size_t i = 0; i < files.size(); i += 50) {
    Json category = daily["categories"][0];
    category["displayName"] = "Days " + std::to_string(i + 1);
    category["levels"] = Json::array();
    for (size_t k = i; k < std::min(files.size(), i + 50); ++k) category["levels"].push_back(files[k]);
    dailyAsLevels["categories"].push_back(category);
  }
  packs.insert(packs.end() - 1, dailyAsLevels);
  for (const auto& pack : packs)
    for (const auto& category : pack["categories"]) levels += int(category["levels"].size());
  std::ofstream(to / "catalogue.json") << catalogue.dump(2);
  return levels - int(files.size());  // the daily pack itself is not played through
}

long ResidentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

struct Totals {
  int played = 0, processes = 0, crashes = 0, leakReports = 0, stuck = 0;
  long firstKb = 0, lastKb = 0;
  double worstGrowth = 0;  // the largest growth of one process from its first level to its last
};

// Plays up to `count` levels in one process; false when the catalogue is done or the game stopped.
bool PlayOneProcess(const std::string& binary, const fs::path& content, const fs::path& data, const fs::path& log,
                    int count, int total, Totals& t) {
  GameProcess game(binary, content.string(), data.string(), log.string());
  ++t.processes;
  auto ask = [&](const std::string& lines) {
    game.Send(lines + "state\n");
    return game.ReadState(Clock::now() + std::chrono::seconds(120));
  };
  long startKb = 0;
  int playedHere = 0, tries = 0;
  bool more = true;
  while (playedHere < count && tries < 40) {
    auto state = ask("");
    if (!state) break;
    if ((*state)["lastCompleted"].get<int>() >= total) {
      more = false;
      break;
    }
    const Json& level = (*state)["level"];
    const bool popups = !(*state)["popups"].empty();
    const bool playing = (*state)["screen"] == "game" && level.is_object() && !level.value("completed", false);
    if (!playing || popups) {
      ++tries;
      // A lesson or another popup (a rating request, an offer) first: words wait for it, the
      // lesson's own button or the back key closes it. Then on to the next level.
      if (popups && tries % 2)
        ask("tap TutorialCloseButton\nwait 0.5\n");
      else if (popups)
        ask("back\nwait 0.5\n");
      else if ((*state)["screen"] == "game")
        ask("tap NextLevelButton\nwait 1.5\n");
      else if ((*state)["screen"] == "main")
        ask("tap PlayButton\nwait 1.5\n");
      else
        ask("back\nwait 1\n");
      continue;
    }
    std::string words;
    for (const auto& w : QuillKill::WordsLeft(*state)) words += "word " + w + "\n";
    auto done = ask(words + "wait 1\n");
    for (int i = 0; done && i < 10 && !(*done)["level"].value("completed", false); ++i) done = ask("wait 0.5\n");
    // A popup that came up during the level (the special offer) held the words back: close it
    // and play the level on.
    if (!done) break;
    if (!(*done)["level"].value("completed", false)) {
      ++tries;
      continue;
    }
    tries = 0;
    ++playedHere;
    ++t.played;
    if (playedHere == 1) startKb = ResidentKb(game.Pid());
    if (!t.firstKb) t.firstKb = startKb;
    // Past the celebration, on to the next level (or home, after the last of a pack).
    ask("wait 3\ntap NextLevelButton\nwait 1.5\n");
  }
  if (tries >= 40) ++t.stuck, more = false;
  const long endKb = ResidentKb(game.Pid());
  if (startKb && endKb) {
    t.lastKb = endKb;
    t.worstGrowth = std::max(t.worstGrowth, double(endKb - startKb) / double(startKb));
  }
  game.Send("quit\n");
  const int status = game.Finish();
  if (WIFSIGNALED(status)) ++t.crashes, more = false;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string said = text.str();
  if (said.find("ERROR: AddressSanitizer") != std::string::npos) ++t.crashes, more = false;
  if (said.find("ERROR: LeakSanitizer") != std::string::npos) ++t.leakReports;
  return more;
}

}  // namespace

int main(int argc, char** argv) {
  int limit = 0, perRun = 50;
  std::string binary = std::string(QUILL_BINARY_DIR) + "/quillmere";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--levels")) limit = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--per-run")) perRun = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--binary")) binary = argv[i + 1];
  }
  // A leak report must not pass for a crash, and the known library leaks stay quiet.
  ::setenv("ASAN_OPTIONS", "exitcode=0", 0);
  const std::string suppressions = std::string("suppressions=") + QUILL_SOURCE_DIR + "/tests/lsan.supp";
  ::setenv("LSAN_OPTIONS", suppressions.c_str(), 0);

  const auto base = fs::temp_directory_path() / ("quill-soak-" + std::to_string(::getpid()));
  fs::remove_all(base);
  const int total = WriteSoakContent(QUILL_CONTENT_DIR, base / "content");
  if (total <= 0) {
    std::fprintf(stderr, "bench_soak: cannot read %s/catalogue.json\n", QUILL_CONTENT_DIR);
    return 2;
  }
  const int goal = limit > 0 ? std::min(limit, total) : total;
  Totals t;
  const auto began = Clock::now();
  for (int run = 0; t.played < goal; ++run) {
    const fs::path log = base / ("game-" + std::to_string(run) + ".log");
    if (!PlayOneProcess(binary, base / "content", base / "data", log, std::min(perRun, goal - t.played), total, t))
      break;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  const double growth = t.firstKb ? double(t.lastKb - t.firstKb) / double(t.firstKb) : 0;
  std::printf("levels played %d of %d (%d processes, %.0f s)\ncrashes %d\nleak reports %d\nstuck %d\n", t.played, goal,
              t.processes, seconds, t.crashes, t.leakReports, t.stuck);
  std::printf("resident memory: start %ld KB, end %ld KB (%+.1f%%), worst growth within a process %+.1f%%: %s\n",
              t.firstKb, t.lastKb, growth * 100, t.worstGrowth * 100,
              growth <= 0.10 && t.worstGrowth <= 0.10 ? "flat within 10%" : "grows more than 10%");
  const bool sound = t.played == goal && t.crashes == 0 && t.leakReports == 0 && t.stuck == 0;
  if (sound) fs::remove_all(base);
  return sound ? 0 : 1;
}
