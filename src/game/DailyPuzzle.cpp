/*
 * Turns a daily level's index into a calendar date, used both for the text the player reads and
 * for the stored mark of the last solve. DayOf is the shared step: DateOf formats its result, and
 * MarkSolved stores it as a number for SolvedOn to compare. Only one date is kept, so each solve
 * replaces the one before.
 */
#include "game/DailyPuzzle.h"

#include <chrono>

#include "game/ActiveLevel.h"
#include "game/LevelData.h"
#include "game/PackInfo.h"
#include "platform/KeyValueStore.h"

namespace Tessary::DailyPuzzle {

namespace {
int DateKey(const Platform::LocalDateTime& day) { return day.year * 10000 + day.month * 100 + day.day; }
}  // namespace

bool IsDailyPack(const PackInfo* pack) { return pack && pack->packName.empty(); }

bool IsDailyPuzzle(const ActiveLevel& level) { return IsDailyPack(level.packInfo); }

std::string Title(const PackInfo& pack) { return pack.subName.empty() ? kDefaultTitle : pack.subName; }

Platform::LocalDateTime DayOf(const LevelData& level, const Platform::LocalDateTime& today) {
  using namespace std::chrono;
  int dayOfYear = level.LevelIndex < 1 ? 1 : level.LevelIndex;
  // Level 365 seen on January 1, 2026 is later than day 1, so it belongs to 2025 and comes out as
  // December 31.
  int y = today.year - (dayOfYear > today.dayOfYear ? 1 : 0);
  // Day 366 of a common year runs into January; that is still the day it names.
  year_month_day date{sys_days{year{y} / January / 1} + days{dayOfYear - 1}};
  Platform::LocalDateTime out;
  out.year = int(date.year());
  out.month = int(unsigned(date.month()));
  out.day = int(unsigned(date.day()));
  out.dayOfYear = dayOfYear;
  return out;
}

std::string FormatDate(const Platform::LocalDateTime& date) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  int month = date.month < 1 || date.month > 12 ? 1 : date.month;
  return std::string(kMonths[month - 1]) + " " + std::to_string(date.day) + ", " + std::to_string(date.year);
}

std::string DateOf(const LevelData& level, const Platform::LocalDateTime& today) {
  return FormatDate(DayOf(level, today));
}

void MarkSolved(const LevelData& level, const Platform::LocalDateTime& today) {
  // Stores the puzzle's own day: one finished after midnight does not mark the new day as solved.
  Platform::KeyValueStore::Instance().SetInt(kSolvedOnKey, DateKey(DayOf(level, today)));
}

bool SolvedOn(const Platform::LocalDateTime& day) {
  // The default of 0 matches no real date.
  return Platform::KeyValueStore::Instance().GetInt(kSolvedOnKey, 0) == DateKey(day);
}

}  // namespace Tessary::DailyPuzzle
