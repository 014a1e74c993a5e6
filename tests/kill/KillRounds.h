#pragma once
// Kills the real game with SIGKILL while it writes its saves, again and again in one data folder,
// and checks after each kill what a player would find on the next start: save.json and
// prefs.json parse and hold at least the progress the game last confirmed.
//
// The game runs headless under `--script -`, so it reads one command at a time and answers each
// `state` with a line. A round sends pairs "state, focus lost, focus gained, state" with a word of
// the level before each: losing focus writes both files before the next command is read, so the
// second state line of a pair proves that the save after the first one finished, and what the
// first one showed is confirmed. The kill comes at a random moment of the round, mostly in the
// middle of a write (the writes are what a round is made of).
//
// Shared by the kill test (a few dozen kills) and the bench program (a thousand).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace QuillKill {

namespace fs = std::filesystem;

// What a state line tells of the player's progress.
struct Progress {
  int lastCompleted = 0;
  std::string levelId;  // the level on the board, "" when none
  std::set<std::string> found;
};

inline std::set<std::string> Strings(const Json& array) {
  std::set<std::string> out;
  if (array.is_array())
    for (const auto& s : array)
      if (s.is_string()) out.insert(s.get<std::string>());
  return out;
}

inline Progress ProgressOfState(const Json& state) {
  Progress p;
  p.lastCompleted = state.value("lastCompleted", 0);
  if (auto level = state.find("level"); level != state.end() && level->is_object()) {
    p.levelId = level->value("id", "");
    p.found = Strings(level->value("found", Json::array()));
  }
  return p;
}

// The words of the level on the board not found yet, in board order.
inline std::vector<std::string> WordsLeft(const Json& state) {
  std::vector<std::string> words;
  auto level = state.find("level");
  if (level == state.end() || !level->is_object()) return words;
  const auto found = Strings(level->value("found", Json::array()));
  for (const auto& w : level->value("words", Json::array()))
    if (w.is_string() && !found.count(w.get<std::string>())) words.push_back(w.get<std::string>());
  return words;
}

// The file as a JSON object, or nothing when it is missing or does not parse as one.
inline std::optional<Json> ParseFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

// Whether the save holds at least `confirmed`: as many completed levels, and every word then
// found on the level on the board (unless that level has been completed since).
inline bool SaveHolds(const Json& save, const Progress& confirmed, std::string& why) {
  auto progress = save.find("progress");
  if (progress == save.end() || !progress->is_object()) {
    why = "save.json has no progress section";
    return false;
  }
  const int completed = progress->value("last_completed_level_number", 0);
  if (completed < confirmed.lastCompleted) {
    why = "the completed levels went back from " + std::to_string(confirmed.lastCompleted) + " to " +
          std::to_string(completed);
    return false;
  }
  if (confirmed.found.empty() || completed > confirmed.lastCompleted) return true;
  for (const auto& entry : progress->value("levels", Json::array())) {
    if (!entry.is_object() || entry.value("id", "") != confirmed.levelId) continue;
    const Json data = entry.value("data", Json::object());
    if (data.value("completed", false)) return true;
    const auto saved = Strings(data.value("found_words", Json::array()));
    for (const auto& w : confirmed.found)
      if (!saved.count(w)) {
        why = "the word " + w + " found on " + confirmed.levelId + " is lost";
        return false;
      }
    return true;
  }
  why = "save.json has no record of " + confirmed.levelId;
  return false;
}

// The integer preferences: every key confirmed is still there (counters may have moved on).
inline bool PrefsHold(const Json& prefs, const Json& confirmed, std::string& why) {
  for (const auto& item : confirmed.items())
    if (!prefs.contains(item.key())) {
      why = "the preference " + item.key() + " is lost";
      return false;
    }
  return true;
}

// Temporaries a write left behind (".save.json.tmp-XXXXXX" and the like).
inline int Leftovers(const fs::path& dataDir) {
  int n = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dataDir, error))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
  return n;
}

struct Tally {
  int kills = 0;
  int savesReadable = 0;   // save.json and prefs.json parsed after the kill
  int progressHeld = 0;    // and held at least the confirmed progress
  int killedMidWrite = 0;  // kills that left a temporary beside the files
  int leftoversKept = 0;   // temporaries still there once the next start was up
  int startFailures = 0;   // starts that never answered
  int levelsCompleted = 0;
  std::vector<std::string> problems;  // the first few, for the report

  void Problem(int round, const std::string& what) {
    if (problems.size() < 10) problems.push_back("kill " + std::to_string(round) + ": " + what);
  }
};

struct KillOptions {
  std::string binary, content, dataDir, logPath;
  std::uint32_t seed = 1;
  int kills = 30;
  int maxPairsPerRound = 6;  // the saves a round asks for, at most
};

class KillRunner {
 public:
  explicit KillRunner(KillOptions options) : options_(std::move(options)), random_(options_.seed) {}

  Tally Run() {
    fs::remove_all(options_.dataDir);
    fs::create_directories(options_.dataDir);
    for (int round = 1; round <= options_.kills; ++round) Round(round);
    tally_.levelsCompleted = confirmed_.lastCompleted;
    return tally_;
  }

 private:
  // One start, a burst of saves, a kill at a random moment of it, and the files checked.
  void Round(int round) {
    const fs::path dir = options_.dataDir;
    const bool hadLeftovers = Leftovers(dir) > 0;
    GameProcess game(options_.binary, options_.content, options_.dataDir, options_.logPath);
    // The next level to play, past what some levels open with and words wait for (a lesson, the
    // advertising notice, the rating request; a tap on one that is not there only fails its
    // line), and one save the game has finished before reading on.
    game.Send(
        "tap PlayButton\nwait 1\ntap TutorialCloseButton\ntap AdNoticeOkButton\ntap RateLaterButton\nwait 0.5\n"
        "state\nfocus lost\nfocus gained\nstate\n");
    const auto startLimit = Clock::now() + std::chrono::seconds(120);
    auto before = game.ReadState(startLimit);
    auto after = before ? game.ReadState(startLimit) : std::nullopt;
    if (!game.Started() || !after) {
      ++tally_.startFailures;
      tally_.Problem(round, "the game did not answer after starting");
      return;
    }
    if (hadLeftovers && Leftovers(dir) > 0) {
      ++tally_.leftoversKept;
      tally_.Problem(round, "a killed write's temporary outlived the next start");
    }
    // The game waits for its next command: the files on disk are that save's.
    confirmed_ = ProgressOfState(*before);
    if (auto prefs = ParseFile(dir / "prefs.json")) confirmedPrefs_ = *prefs;

    const std::vector<std::string> words = WordsLeft(*after);
    const int pairs = std::uniform_int_distribution<int>(1, options_.maxPairsPerRound)(random_);
    std::string burst;
    for (int i = 0; i < pairs; ++i) {
      if (i < int(words.size())) burst += "word " + words[size_t(i)] + "\n";
      burst += "state\nfocus lost\nfocus gained\nstate\n";
    }
    game.Send(burst);
    const auto killAt =
        Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(0, killWindowMicros_)(random_));
    int answered = 0;
    std::optional<Json> pending;  // the first state of a pair, until its save is proven
    while (auto state = game.ReadState(killAt)) {
      if (!pending) {
        pending = std::move(state);
        continue;
      }
      confirmed_ = ProgressOfState(*pending);
      pending.reset();
      ++answered;
    }
    game.Kill();
    ++tally_.kills;
    // The window a kill falls in follows how long a burst takes here, so kills keep landing
    // inside the writes on a slow machine and a fast one alike.
    if (answered == pairs)
      killWindowMicros_ = std::max(1000, killWindowMicros_ * 3 / 4);
    else if (answered == 0)
      killWindowMicros_ = std::min(2'000'000, killWindowMicros_ * 5 / 4);
    Check(round, dir);
  }

  void Check(int round, const fs::path& dir) {
    if (Leftovers(dir) > 0) ++tally_.killedMidWrite;
    auto save = ParseFile(dir / "save.json");
    auto prefs = ParseFile(dir / "prefs.json");
    if (!save || !prefs) {
      tally_.Problem(round, std::string(save ? "prefs.json" : "save.json") + " is missing or does not parse");
      return;
    }
    ++tally_.savesReadable;
    std::string why;
    if (!SaveHolds(*save, confirmed_, why) || !PrefsHold(*prefs, confirmedPrefs_, why)) {
      tally_.Problem(round, why);
      return;
    }
    ++tally_.progressHeld;
  }

  KillOptions options_;
  std::mt19937 random_;
  int killWindowMicros_ = 50'000;
  Progress confirmed_;
  Json confirmedPrefs_ = Json::object();
  Tally tally_;
};

}  // namespace QuillKill
