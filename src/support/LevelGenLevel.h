#pragma once
// One level file: what the importer writes and the verifier reads.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessary {

struct LevelGenWord {
  std::string word;
  bool awardCoins = false;
  bool vertical = false;
  int rowIndex = 0;
  int colIndex = 0;
  std::vector<int> coinIndices;
};

struct LevelGenLevel {
  enum class Type { Grid = 0, List = 1 };
  std::string id;
  Type type = Type::Grid;
  std::string letters;
  std::vector<LevelGenWord> words;
  int rowCount = 0;
  int colCount = 0;
};

// Compact JSON in the level file format (list levels carry no positions).
std::string LevelFileText(const LevelGenLevel& level);

// Reads a level file. Keys of the wrong JSON type are reported in `problems` (and read as their
// neutral value); nothing when the text is not a JSON object.
std::optional<LevelGenLevel> ReadLevelFile(std::string_view text, std::vector<std::string>* problems);

struct LevelGenRequest {
  std::string id;
  std::vector<std::string> words;  // as they go on the board
  bool asList = false;             // the table asks for a list board
  bool coins = true;               // put coin cells (grid) or a coin word (list) on it
  std::uint64_t seed = 1;
};

// A level for the request: a crossword when one is found (and not refused), a list otherwise.
// Wheel letters are the smallest set spelling every word, shuffled so they show none of them.
LevelGenLevel BuildLevel(const LevelGenRequest& request);

}  // namespace Tessary
