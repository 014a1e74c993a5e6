#pragma once
// Per-level funnels from the stored events, for a designer looking for levels that are too hard.
//
// The game sends no event of its own for a finished level, so completion is read from what it
// does send: a level counts as completed by a player who afterwards starts a higher level (only
// a completed level opens the next). A player's last level is therefore counted only once they
// move on. Its time is the player's time on the level: from each start of it to the last thing
// they did on it, added over the sittings it took.
#include <map>
#include <string>

namespace Collector {

class EventStore;

struct LevelFunnel {
  int players = 0;      // installs that started it
  int starts = 0;       // startLevel events
  int completed = 0;    // installs that completed it
  int invalidWords = 0;
  int hints = 0;        // hints and multi-hints
  int picks = 0;        // picks and multi-picks
  double medianSeconds = 0;  // of the completing players' time on the level
};

struct Funnels {
  std::map<int, LevelFunnel> levels;  // by level number
  int players = 0;
  long long events = 0;
};

Funnels ComputeFunnels(EventStore& store);
// A table, one row per level.
std::string FunnelsText(const Funnels& funnels);

}  // namespace Collector
