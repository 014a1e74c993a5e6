#pragma once
// The daily puzzles: one level per day of the year in the catalogue's nameless last pack. They
// sit outside the regular progression, so the player sees them by name and date, never by their
// catalogue numbers.
#include <string>

#include "platform/Clock.h"

namespace Tessary {

class LevelData;
class PackInfo;
struct ActiveLevel;

namespace DailyPuzzle {

inline constexpr const char* kDefaultTitle = "Daily Puzzle";
// Persistent key: the date (yyyymmdd) of the last daily puzzle solved. A level's own record only
// says it was solved some year; this says it was solved for that day.
inline constexpr const char* kSolvedOnKey = "daily_solved_on";

// The daily puzzles pack has no name of its own.
bool IsDailyPack(const PackInfo* pack);
bool IsDailyPuzzle(const ActiveLevel& level);
// What the player reads as the puzzle's name: the pack's sub-name, or "Daily Puzzle".
std::string Title(const PackInfo& pack);
// The day a puzzle belongs to: its level index is its day of the year, in this year unless that
// day is still to come (a puzzle begun on New Year's Eve and finished after midnight).
Platform::LocalDateTime DayOf(const LevelData& level, const Platform::LocalDateTime& today);
// "December 25, 2025".
std::string FormatDate(const Platform::LocalDateTime& date);
// The puzzle's date as the player reads it.
std::string DateOf(const LevelData& level, const Platform::LocalDateTime& today);

void MarkSolved(const LevelData& level, const Platform::LocalDateTime& today);
bool SolvedOn(const Platform::LocalDateTime& day);

}  // namespace DailyPuzzle
}  // namespace Tessary
