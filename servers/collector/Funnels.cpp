/*
 * Replays the stored events of one install after another and adds them up into per-level counts
 * and times, then prints them as a table. ComputeFunnels starts a new PlayerWalk whenever the
 * install changes, so it depends on the store delivering events grouped by install and in time
 * order. The walks share the funnels and the lists of completion times, and the medians are taken
 * once all events have been seen.
 */
#include "Funnels.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "EventStore.h"

namespace Collector {

namespace {

// One install's way through the levels, fed its events in order.
class PlayerWalk {
 public:
  explicit PlayerWalk(Funnels& funnels, std::map<int, std::vector<double>>& times) : funnels_(funnels), times_(times) {}

  void See(const StoredEvent& e) {
    if (e.name == "startLevel" && e.level > 0) return Start(e.level, e.time);
    if (e.level <= 0) return;
    // Only events of the level being played extend the sitting; one that names another level still
    // counts below but adds no time.
    if (e.level == current_) last_ = e.time;
    if (e.name == "wordSelected" && e.params.find("\"searchResult\":\"Invalid\"") != std::string::npos)
      ++funnels_.levels[e.level].invalidWords;
    if (e.name == "utilityUsed") {
      auto params = nlohmann::json::parse(e.params, nullptr, false);
      std::string type = params.is_object() ? params.value("utilityType", "") : "";
      if (type == "Hint" || type == "MultiHint") ++funnels_.levels[e.level].hints;
      if (type == "Pick" || type == "MultiPick") ++funnels_.levels[e.level].picks;
    }
  }

  void Finish() { CloseSitting(); }

 private:
  void Start(int level, std::int64_t time) {
    // The sitting is closed first because Complete records the time spent so far. Level 5 played
    // from 0 to 30000 ms and again from 100000 to 120000 ms has 30 + 20 = 50 seconds when level 6
    // starts.
    CloseSitting();
    // Only a completed level opens the next one: every level started below this one is done.
    for (int started : started_)
      if (started < level) Complete(started);
    LevelFunnel& funnel = funnels_.levels[level];
    ++funnel.starts;
    // A replay raises starts again, but an install is counted in players once per level.
    if (started_.insert(level).second) ++funnel.players;
    current_ = level;
    sittingStart_ = last_ = time;
  }

  void CloseSitting() {
    // Replays of a completed level add nothing, as its time has already been recorded.
    if (current_ && !completed_.count(current_)) spent_[current_] += double(last_ - sittingStart_) / 1000.0;
    // Moving the start up to the last event makes a second close add zero, so Complete can close
    // again without counting time twice.
    sittingStart_ = last_;
  }

  void Complete(int level) {
    if (!started_.count(level) || completed_.count(level)) return;
    if (level == current_) CloseSitting();
    completed_.insert(level);
    ++funnels_.levels[level].completed;
    times_[level].push_back(spent_[level]);
  }

  Funnels& funnels_;
  std::map<int, std::vector<double>>& times_;
  std::set<int> started_, completed_;
  std::map<int, double> spent_;
  int current_ = 0;
  std::int64_t sittingStart_ = 0, last_ = 0;
};

// Takes a copy, so sorting leaves the caller's list alone. 10, 40, 20 gives 20; 10, 20, 40, 60
// gives (20 + 40) / 2 = 30.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Duration(double seconds) {
  // Rounded before splitting, so 59.5 seconds becomes 60 and prints as 1:00.
  long total = long(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

}  // namespace

Funnels ComputeFunnels(EventStore& store) {
  Funnels funnels;
  std::map<int, std::vector<double>> times;
  std::string install;
  std::unique_ptr<PlayerWalk> walk;
  store.ForEachEvent([&](const StoredEvent& e) {
    if (!walk || e.install != install) {
      if (walk) walk->Finish();
      // Copied, because the event's strings are references that the store may refill for the next
      // row.
      install = e.install;
      walk = std::make_unique<PlayerWalk>(funnels, times);
      ++funnels.players;
    }
    ++funnels.events;
    walk->See(e);
  });
  if (walk) walk->Finish();
  for (auto& [level, funnel] : funnels.levels) funnel.medianSeconds = Median(times[level]);
  return funnels;
}

std::string FunnelsText(const Funnels& funnels) {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line, "%d players, %lld events\n", funnels.players, funnels.events);
  out += line;
  out += "level  players  starts  completed  rate  invalid words  hints  picks  median time\n";
  for (const auto& [level, f] : funnels.levels) {
    // A level can have a row without any start, from a hint for instance, so players may be 0
    // here. 2 of 3 gives 67.
    int rate = f.players ? int(100.0 * f.completed / f.players + 0.5) : 0;
    std::string median = f.completed ? Duration(f.medianSeconds) : "-";
    std::snprintf(line, sizeof line, "%5d  %7d  %6d  %9d  %3d%%  %13d  %5d  %5d  %11s\n", level, f.players, f.starts,
                  f.completed, rate, f.invalidWords, f.hints, f.picks, median.c_str());
    out += line;
  }
  return out;
}

}  // namespace Collector
