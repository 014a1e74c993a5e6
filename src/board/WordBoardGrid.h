#pragma once
// The crossword board of grid levels: a rows x cols grid of placements, with a cell wherever a
// word passes. A crossing cell is one cell object shared by both words.
#include <memory>
#include <vector>

#include "board/RadiusLetterData.h"
#include "board/WordBoard.h"
#include "platform/Prefab.h"

namespace Platform {
class GameObject;
}

namespace Tessary {

class LevelData;
class ObjectPool;

class WordBoardGrid : public WordBoard {
 public:
  WordBoardGrid();
  ~WordBoardGrid() override;

  float maxCellSize = 200.0f;
  float cellSpacing = 10.0f;
  Platform::Prefab wordBoardCellTemplate;
  std::unique_ptr<ObjectPool> cellPlacementPool;
  std::unique_ptr<ObjectPool> wordBoardCellPool;
  Platform::GameObject* boardContainer = nullptr;
  float gridCellSize = 0;
  std::vector<std::vector<Platform::GameObject*>> cellPlacements;  // [row][col]
  std::vector<std::vector<WordBoardCell*>> wordBoardCells;         // [row][col], null off words

  void Initialize() override;
  void Setup(const ActiveLevel& level) override;
  void Clear() override;
  std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;
  using WordBoard::ShowLetterForHint;
  using WordBoard::ShowWord;

  WordBoardCell* GetWordGridCell(const WordData& word, int index) const;
  std::vector<RadiusLetterData> GetRadiusData(const ActiveLevel& level, const WordData& originWord,
                                              int originIndex) const;

  // Cell side for a rows x cols board in a width x height rectangle.
  static float ComputeCellSize(float maxCellSize, float spacing, int rows, int cols, float width, float height);

 private:
  void LayoutGrid(int rows, int cols);
  void CreateCellPlacements(const LevelData& levelData);
  void CreateWordGridCells(const ActiveLevel& level);
  WordBoardCell* CreateWordGridCell(int row, int col);
  WordBoardCell* CellAt(int row, int col) const;
};

}  // namespace Tessary
