/*
 * Builds a crossword from pooled objects in two layers: a placement for every grid position, and a
 * letter cell inside each placement that a word covers. Initialize creates the pools and the
 * container once; each Setup then returns the previous level's objects, sizes the grid, adds
 * placements, adds cells and finally restores progress. Those steps depend on each other, as cells
 * need both the computed side length and the placements as parents. Lookups go through CellAt,
 * which gives null outside the grid and at positions without a letter.
 */
#include "board/WordBoardGrid.h"

#include <algorithm>
#include <string>

#include "board/ObjectPool.h"
#include "game/ActiveLevel.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGrid.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Tessary {

WordBoardGrid::WordBoardGrid() = default;
WordBoardGrid::~WordBoardGrid() = default;

// The gaps are taken off first and the rest is shared out, with the tighter direction deciding.
// For 5 x 5 cells, spacing 10 and a 440 x 540 area, the height allows 100 and the width 80, so the
// side is 80. An empty board gives 0, and an area smaller than its gaps is clamped to 0.
float WordBoardGrid::ComputeCellSize(float maxCellSize, float spacing, int rows, int cols, float width, float height) {
  if (rows <= 0 || cols <= 0) return 0;
  float byHeight = (height - spacing * (rows - 1)) / rows;
  float byWidth = (width - spacing * (cols - 1)) / cols;
  return std::max(0.0f, std::min({maxCellSize, byHeight, byWidth}));
}

// Must run before Setup, which does nothing beyond Clear without the pools. The cell template has
// to be assigned by then, as it is handed to its pool here.
void WordBoardGrid::Initialize() {
  cellPlacements.clear();
  wordBoardCells.clear();
  Platform::Scene* scene = &this->scene();
  Platform::Prefab placement{
      "cell_template", [scene](Platform::GameObject* parent) { return scene->CreateObject("cell_template", parent); }};
  Platform::GameObject* container = ObjectPool::CreatePoolContainer(gameObject(), "pool_container");
  cellPlacementPool = std::make_unique<ObjectPool>(placement, 9, container);
  wordBoardCellPool = std::make_unique<ObjectPool>(wordBoardCellTemplate, 9, container);

  boardContainer = scene->CreateObject("board_container", gameObject());
  boardContainer->AddComponent<Platform::GridLayoutGroup>();
  auto* fitter = boardContainer->AddComponent<Platform::ContentSizeFitter>();
  fitter->horizontalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
}

void WordBoardGrid::Setup(const ActiveLevel& level) {
  Clear();
  if (!level.levelData || !cellPlacementPool) return;
  LayoutGrid(level.levelData->BoardRows(), level.levelData->BoardCols());
  CreateCellPlacements(*level.levelData);
  CreateWordGridCells(level);
  ShowFoundWords(level);
}

void WordBoardGrid::Clear() {
  // Cells sit inside placements, so they go back first. The pointer tables are emptied as well,
  // because the pooled objects will be handed out again for other positions.
  if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
  if (cellPlacementPool) cellPlacementPool->ReturnAllObjectsToPool();
  cellPlacements.clear();
  wordBoardCells.clear();
}

void WordBoardGrid::LayoutGrid(int rows, int cols) {
  Platform::Vec2 size = RectT().Size();
  gridCellSize = ComputeCellSize(maxCellSize, cellSpacing, rows, cols, size.x, size.y);
  if (!boardContainer) return;
  if (auto* grid = boardContainer->GetComponent<Platform::GridLayoutGroup>()) {
    // A fixed column count filled row by row from the upper left makes the order of the children
    // decide their position, which CreateCellPlacements relies on.
    grid->constraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = std::max(1, cols);
    grid->spacing = {cellSpacing, cellSpacing};
    grid->cellSize = {gridCellSize, gridCellSize};
    grid->startCorner = Platform::GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = Platform::GridLayoutGroup::StartAxis::Horizontal;
  }
}

// Positions without a letter get a placement too: the layout goes by child order, so leaving one
// out would shift every later cell.
void WordBoardGrid::CreateCellPlacements(const LevelData& levelData) {
  int rows = levelData.BoardRows(), cols = levelData.BoardCols();
  for (int r = 0; r < rows; r++) {
    std::vector<Platform::GameObject*> row;
    for (int c = 0; c < cols; c++) {
      Platform::GameObject* placement = cellPlacementPool->GetObject(boardContainer);
      placement->SetName("cell_" + std::to_string(r) + "_" + std::to_string(c));
      row.push_back(placement);
    }
    cellPlacements.push_back(std::move(row));
  }
}

WordBoardCell* WordBoardGrid::CellAt(int row, int col) const {
  if (row < 0 || row >= int(wordBoardCells.size())) return nullptr;
  if (col < 0 || col >= int(wordBoardCells[row].size())) return nullptr;
  return wordBoardCells[row][col];
}

// Cells are made word by word, so a crossing is visited twice. The second visit gets the same cell
// back and writes its letter again.
void WordBoardGrid::CreateWordGridCells(const ActiveLevel& level) {
  const LevelData& data = *level.levelData;
  int rows = int(cellPlacements.size());
  int cols = rows > 0 ? int(cellPlacements[0].size()) : 0;
  wordBoardCells.assign(rows, std::vector<WordBoardCell*>(cols, nullptr));
  Platform::Color tile = FoundTileColor(level);
  bool completed = level.levelSaveData && level.levelSaveData->completed;

  for (const WordData& word : data.Words()) {
    for (int i = 0; i < word.Length(); i++) {
      int row = word.RowOf(i), col = word.ColOf(i);
      // A word running off the grid keeps its cells inside it; the rest is not drawn.
      if (row < 0 || row >= rows || col < 0 || col >= cols) continue;
      WordBoardCell* cell = CreateWordGridCell(row, col);
      // The template would fail the same way for every position, so building stops after one
      // logged error.
      if (!cell) return;
      if (cell->letterText) cell->letterText->SetText(word.Word.substr(i, 1));
      if (cell->letterBackground) cell->letterBackground->SetColor(tile);
      // A coin set by one word survives the crossing word. If the first word has a coin on the
      // shared letter and the second has none, the cell keeps it; if only the second has one, it
      // is added then.
      if (!cell->HasCoin()) {
        bool coin = !completed && word.CoinIndices &&
                    std::find(word.CoinIndices->begin(), word.CoinIndices->end(), i) != word.CoinIndices->end();
        cell->SetHasCoin(coin);
        if (cell->coinObject) cell->coinObject->SetActive(coin);
      }
    }
  }
}

// The caller checks that row and col lie inside the grid, as they are used here as plain indices.
WordBoardCell* WordBoardGrid::CreateWordGridCell(int row, int col) {
  if (WordBoardCell* existing = wordBoardCells[row][col]) return existing;
  WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(cellPlacements[row][col]);
  if (!cell) {
    Platform::Log::Error("[WordBoardGrid] The cell template has no WordBoardCell; the board stays empty.");
    return nullptr;
  }
  cell->SetRow(row);
  cell->SetCol(col);
  // A pooled cell still carries the flag from its last use, and CreateWordGridCells reads it to
  // tell whether a coin has been placed.
  cell->SetHasCoin(false);
  cell->OnCellClicked = [this](int r, int c) { RaiseCellClicked(r, c); };
  cell->SetState(WordBoardCell::State::Blank);
  Platform::Vec2 size = cell->RectT().Size();
  // The template is scaled evenly by its longer side so that it fits the square: a 100 x 80
  // template on a grid of 60 gets 0.6. A template without a size keeps scale 1.
  float side = std::max(size.x, size.y);
  float scale = side > 0 ? gridCellSize / side : 1.0f;
  cell->RectT().SetLocalScale({scale, scale, 1});
  ResetCellForReuse(cell);
  wordBoardCells[row][col] = cell;
  return cell;
}

// Both ends are inclusive. A straight word spans a single row or column, so the two loops walk its
// letters in order: row 2, columns 1 to 3 gives (2,1), (2,2), (2,3).
std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& word) {
  std::vector<WordBoardCell*> cells;
  for (int row = word.BoardRowStartIndex; row <= word.BoardRowEndIndex; row++)
    for (int col = word.BoardColStartIndex; col <= word.BoardColEndIndex; col++) cells.push_back(CellAt(row, col));
  return cells;
}

WordBoardCell* WordBoardGrid::GetWordGridCell(const WordData& word, int index) const {
  return CellAt(word.RowOf(index), word.ColOf(index));
}

// The origin comes first, followed by the up to eight surrounding letters, row by row. CellAt
// drops neighbours beyond the edge as well as empty positions, so an origin at (0,0) needs no
// special handling.
std::vector<RadiusLetterData> WordBoardGrid::GetRadiusData(const ActiveLevel& level, const WordData& originWord,
                                                           int originIndex) const {
  std::vector<RadiusLetterData> result;
  result.emplace_back(originWord, originIndex);
  if (!level.levelData) return result;
  int originRow = originWord.RowOf(originIndex), originCol = originWord.ColOf(originIndex);
  for (int r = originRow - 1; r <= originRow + 1; r++) {
    for (int c = originCol - 1; c <= originCol + 1; c++) {
      if ((r == originRow && c == originCol) || !CellAt(r, c)) continue;
      // GetLevelWordData reports through this variable which letter of the returned word lies at
      // (r, c). A crossing adds one entry, not one for each word.
      int letterIndex = 0;
      if (const WordData* word = level.levelData->GetLevelWordData(r, c, letterIndex))
        result.emplace_back(*word, letterIndex);
    }
  }
  return result;
}

}  // namespace Tessary
