#pragma once
// One level: the raw level file, read and parsed on first use, plus its place in the catalogue.
#include <optional>
#include <string>
#include <vector>

#include "game/WordData.h"
#include "platform/TextUtil.h"

namespace Tessary {

// Where a level file's text comes from: the text itself (levels made in memory), or a resource
// file read when the level is first looked at (start-up would otherwise read every level
// shipped). Empty for a level that has no file at all.
class LevelFileSource {
 public:
  LevelFileSource() = default;
  LevelFileSource(std::nullopt_t) {}
  LevelFileSource(std::string text) : text_(std::move(text)) {}
  LevelFileSource(const char* text) : text_(std::string(text)) {}
  static LevelFileSource Resource(std::string path);

  bool has_value() const { return text_.has_value() || !path_.empty(); }
  explicit operator bool() const { return has_value(); }
  bool IsResource() const { return !path_.empty(); }
  const std::string& ResourcePath() const { return path_; }
  // The text, read from the resource on every call; nothing when there is none or it cannot be
  // read.
  std::optional<std::string> Read() const;
  // Moves the held text out (a text source only); the source is empty afterwards.
  std::optional<std::string> TakeText();

 private:
  std::optional<std::string> text_;
  std::string path_;
};

class LevelData {
 public:
  using Type = LevelDataType;

  // The text itself, or a resource read on first use.
  explicit LevelData(LevelFileSource source) : source_(std::move(source)) {}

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
  // The file's text, read on the first call (a file that cannot be read is logged once and reads
  // as empty, which the parse reports as not a level).
  const std::string& FileText() const;
  mutable LevelFileSource source_;
  mutable std::string fileText_;
  mutable bool fileRead_ = false;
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

// ASCII lower case, from the text helpers.
using Platform::ToLower;

// The number of letters on a level file's wheel (its "letters", counted in characters), read
// without parsing the rest of the file; 0 for a file without them.
int WheelLetterCount(const std::string& levelFileText);

}  // namespace Tessary
