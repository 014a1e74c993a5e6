#pragma once
// One target word of a level, with its place on the grid (grid levels only).
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class JsonValue;
}

namespace Tessary {

enum class LevelDataType : int { Grid = 0, List = 1 };

class WordData {
 public:
  WordData() = default;
  // Builds the word from one word object of a level file; list levels read only the text and
  // the coin flag.
  WordData(const Platform::JsonValue& levelWordJson, LevelDataType levelType);

  std::string Word;
  bool AwardCoins = false;
  bool IsVerticalOnBoard = false;
  int BoardRowStartIndex = 0;
  int BoardColStartIndex = 0;
  int BoardRowEndIndex = 0;
  int BoardColEndIndex = 0;
  // Letter positions whose cells carry a coin; absent (not empty) on list levels.
  std::optional<std::vector<int>> CoinIndices;

  int Length() const { return int(Word.size()); }
  // The grid cell of letter `i`.
  int RowOf(int i) const { return IsVerticalOnBoard ? BoardRowStartIndex + i : BoardRowStartIndex; }
  int ColOf(int i) const { return IsVerticalOnBoard ? BoardColStartIndex : BoardColStartIndex + i; }
  bool Covers(int row, int col) const {
    return BoardRowStartIndex <= row && row <= BoardRowEndIndex && BoardColStartIndex <= col && col <= BoardColEndIndex;
  }
};

}  // namespace Tessary
