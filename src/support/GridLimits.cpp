/*
 * Checks a parsed level's numbers against the board limit and returns the first problem as a
 * clause for a message, grid size first and then the words in order.
 */
#include "support/GridLimits.h"

#include "platform/Json.h"

std::string GridLimitProblem(const Platform::JsonValue& level) {
  using Platform::JsonValue;
  auto outside = [](const JsonValue& number) {
    double value = number.AsDouble();
    // Compares as double, before any conversion to int, and negates the in-range test so that NaN
    // counts as outside. 0 and 30 pass; -1 and 31 do not.
    return !(value >= 0 && value <= kMaxBoardSide);
  };
  const std::string largest = std::to_string(kMaxBoardSide) + "x" + std::to_string(kMaxBoardSide);
  if (outside(level["rowCount"]) || outside(level["colCount"]))
    return "its grid of " + level["rowCount"].Dump() + "x" + level["colCount"].Dump() + " does not fit the board's " +
           largest;
  for (const JsonValue& word : level["words"].AsArray()) {
    std::string text = word["word"].AsString();
    if (outside(word["rowIndex"]) || outside(word["colIndex"]))
      return "the word " + JsonValue(text.substr(0, 16)).Dump() + " starts at row " + word["rowIndex"].Dump() +
             ", column " + word["colIndex"].Dump() + ", off the board's " + largest;
    if (text.size() > std::size_t(kMaxBoardSide))
      return "the word " + JsonValue(text.substr(0, 16)).Dump() + " has " + std::to_string(text.size()) +
             " letters, more than the board's " + largest + " holds";
  }
  return "";
}
