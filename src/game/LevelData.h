#pragma once
// One level: the raw level file, parsed on first use, plus its place in the catalogue.
#include <string>
#include <vector>

#include "game/WordData.h"

namespace Tessary {

class LevelData {
 public:
  using Type = LevelDataType;

  explicit LevelData(std::string contents) : levelFileContents(std::move(contents)) {}

  std::string levelFileContents;
  // Set before the parse runs, so a broken file is not parsed again.
  mutable bool isLoaded = false;

  // Read without parsing the rest of the file when the level is not loaded yet: finding the
  // next level looks at the id of every completed level.
  const std::string& Id() const;
  Type LevelType() const { return Loaded().levelType; }
  const std::string& Letters() const { return Loaded().letters; }
  // The target words in canonical order: by length, then alphabetically.
  const std::vector<WordData>& Words() const { return Loaded().words; }
  int BoardRows() const { return Loaded().boardRows; }
  int BoardCols() const { return Loaded().boardCols; }
  // False when the file could not be read as a level (not JSON, not an object).
  bool IsReadable() const { return Loaded().readable; }
  // False when a grid word runs outside the grid (the board and save data then skip its
  // outside cells rather than touch memory that is not there).
  bool WordsFitGrid() const { return Loaded().wordsFitGrid; }

  void ParseLevelFile() const;

  // The first word whose lower-cased text equals `word` lower-cased.
  const WordData* GetLevelWordData(const std::string& word) const;
  // The first word of that direction whose span covers the cell.
  const WordData* GetLevelWordData(bool isVertical, int rIndex, int cIndex) const;
  // The first word of either direction covering the cell, and the cell's place in it; none and
  // 0 when no word covers it.
  const WordData* GetLevelWordData(int row, int col, int& letterIndex) const;

  int PackIndex = 0;
  int CategoryIndex = 0;
  int LevelIndex = 0;
  int GameLevelNumber = 0;
  int PackLevelNumber = 0;
  int CategoryLevelNumber = 0;

 private:
  const LevelData& Loaded() const {
    if (!isLoaded) ParseLevelFile();
    return *this;
  }
  mutable std::string id;
  mutable Type levelType = Type::Grid;
  mutable std::string letters;
  mutable std::vector<WordData> words;
  mutable int boardRows = 0;
  mutable int boardCols = 0;
  mutable bool readable = false;
  mutable bool wordsFitGrid = true;
  mutable bool idKnown = false;
};

// ASCII lower case; other bytes are kept as they are.
std::string ToLower(std::string text);

}  // namespace Tessary
