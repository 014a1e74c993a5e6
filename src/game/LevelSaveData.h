#pragma once
// One level's saved progress: found words, letters revealed by utilities, the letters on the
// grid, whether it was ever completed, and the extra words of the current play.
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace Tessary {

class LevelData;

class LevelSaveData {
 public:
  // Empty cell outside every word, and a word cell whose letter is not placed yet.
  static constexpr char kNoCell = 0;
  static constexpr char kEmptyCell = ' ';

  explicit LevelSaveData(const LevelData& levelData);
  explicit LevelSaveData(const Platform::JsonValue& savedData);

  std::vector<std::string> foundWords;
  // Per target word, in the level's canonical order: which letters a utility revealed.
  std::vector<std::pair<std::string, std::vector<bool>>> hintIndicesUsed;
  std::vector<std::vector<char>> characterGrid;  // grid levels only
  bool completed = false;
  int extraWords = 0;

  void Initialize(const LevelData& levelData);
  // Clears the play (found words, reveals, grid letters, extra words); `completed` stays.
  void Reset(const LevelData& levelData);
  void InitializeHintIndices(const LevelData& levelData);
  void InitializeCharacterGrid(const LevelData& levelData);

  bool HasFoundWord(const std::string& word) const;
  // The reveal flags of a target word, or null when the record has none for it.
  std::vector<bool>* HintIndicesFor(const std::string& word);
  const std::vector<bool>* HintIndicesFor(const std::string& word) const;
  // Whether the grid and hint table have the shape the level needs; `why` says what differs.
  bool FitsLevel(const LevelData& levelData, std::string* why = nullptr) const;
  // The grid cell, or null when it lies outside the grid.
  char* CellAt(int row, int col);

  Platform::JsonValue Save() const;
  Platform::JsonValue SaveHintIndices() const;
  Platform::JsonValue SaveCharacterGrid() const;

  void LoadSave(const Platform::JsonValue& json);
  void LoadSavedFoundWords(const Platform::JsonValue& array);
  void LoadSavedHintIndices(const Platform::JsonValue& array);
  void LoadSavedCharacterGrid(const Platform::JsonValue& array);
};

}  // namespace Tessary
