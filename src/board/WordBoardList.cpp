/*
 * Lays the level's words out as rows in columns, using pooled columns, rows, holders and letter
 * cells nested in that order. Initialize builds the pools and the outer container; Setup clears
 * the old list, creates the rows and then restores progress onto the fresh cells. Two lookups are
 * filled along the way: cells by word text, and the column of each word by its index. Reveals use
 * the first, while GetRadiusData uses the second to tell which words are really above and below
 * each other.
 */
#include "board/WordBoardList.h"

#include <algorithm>
#include <cmath>

#include "board/ObjectPool.h"
#include "board/ScaleToFit.h"
#include "game/ActiveLevel.h"
#include "platform/ContentSizeFitter.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace Tessary {

WordBoardList::WordBoardList() = default;
WordBoardList::~WordBoardList() = default;

// Uses as many columns as the preferred length calls for, up to the maximum, and gives the
// leftover words to the first columns. With 11 words, at most 3 columns and 5 preferred, that is 3
// columns of 4, 4 and 3. With 20 words the cap still holds at 3, so the columns grow to 7, 7 and
// 6.
std::vector<int> WordBoardList::DistributeWords(int wordCount, int maxNumberOfColumns, int preferredWordsPerColumn) {
  std::vector<int> sizes;
  if (wordCount <= 0) return sizes;
  if (maxNumberOfColumns < 1 || preferredWordsPerColumn < 1) {
    Platform::Log::Warning("[WordBoardList] Column settings below 1; using 1.");
    maxNumberOfColumns = std::max(1, maxNumberOfColumns);
    preferredWordsPerColumn = std::max(1, preferredWordsPerColumn);
  }
  // The division is done in double so that a partly filled column counts as a whole one. With at
  // least one word the result is at least 1, which keeps the division below valid.
  int columns = std::min(maxNumberOfColumns, int(std::ceil(double(wordCount) / preferredWordsPerColumn)));
  int perColumn = wordCount / columns;
  int extra = wordCount - perColumn * columns;
  for (int c = 0; c < columns; c++) {
    int count = perColumn;
    if (extra > 0) {
      count++;
      extra--;
    }
    sizes.push_back(count);
  }
  return sizes;
}

void WordBoardList::Initialize() {
  wordBoardCells.clear();
  Platform::Scene* scene = &this->scene();

  // The spacing is read when the pool creates an object, so later changes to the spacing fields do
  // not reach containers that already exist.
  Platform::Prefab column{"column_container_template", [this, scene](Platform::GameObject* parent) {
                            auto* obj = scene->CreateObject("column_container_template", parent);
                            auto* layout = obj->AddComponent<Platform::VerticalLayoutGroup>();
                            layout->spacing = float(spaceBetweenRows);
                            layout->childControlWidth = layout->childControlHeight = true;
                            layout->childForceExpandWidth = layout->childForceExpandHeight = false;
                            return obj;
                          }};
  Platform::Prefab row{"row_container_template", [this, scene](Platform::GameObject* parent) {
                         auto* obj = scene->CreateObject("row_container_template", parent);
                         auto* layout = obj->AddComponent<Platform::HorizontalLayoutGroup>();
                         layout->spacing = float(spaceBetweenLetters);
                         // Rows leave the size of their children alone, which is why
                         // CreateWordBoardCells has to size each holder itself.
                         layout->childControlWidth = layout->childControlHeight = false;
                         layout->childForceExpandWidth = layout->childForceExpandHeight = false;
                         return obj;
                       }};
  Platform::Prefab holder{
      "cell_template", [scene](Platform::GameObject* parent) { return scene->CreateObject("cell_template", parent); }};

  Platform::GameObject* container = ObjectPool::CreatePoolContainer(gameObject(), "pool_container");
  wordBoardCellPool = std::make_unique<ObjectPool>(wordBoardCellTemplate, 10, container);
  columnContainerPool = std::make_unique<ObjectPool>(column, 10, container);
  rowContainerPool = std::make_unique<ObjectPool>(row, 10, container);
  cellContainerPool = std::make_unique<ObjectPool>(holder, 10, container);

  boardContainer = scene->CreateObject("board_container", gameObject());
  auto* layout = boardContainer->AddComponent<Platform::HorizontalLayoutGroup>();
  layout->spacing = float(spaceBetweenColumns);
  layout->childControlWidth = layout->childControlHeight = true;
  layout->childForceExpandWidth = layout->childForceExpandHeight = true;
  auto* fitter = boardContainer->AddComponent<Platform::ContentSizeFitter>();
  fitter->horizontalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
  boardContainer->AddComponent<ScaleToFit>();
}

// Progress is restored last because ShowFoundWords finds its cells through the table that
// CreateWordList fills.
void WordBoardList::Setup(const ActiveLevel& level) {
  Clear();
  if (!level.levelData || !wordBoardCellPool) return;
  CreateWordList(level);
  ShowFoundWords(level);
}

void WordBoardList::Clear() {
  // Innermost first, so each object goes back to its own pool's container.
  if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
  if (cellContainerPool) cellContainerPool->ReturnAllObjectsToPool();
  if (rowContainerPool) rowContainerPool->ReturnAllObjectsToPool();
  if (columnContainerPool) columnContainerPool->ReturnAllObjectsToPool();
  wordBoardCells.clear();
  columnOfWord_.clear();
}

// Words run down the first column before the next one starts. With sizes 4, 4 and 3, words 0 to 3
// are in column 0, 4 to 7 in column 1 and 8 to 10 in column 2.
void WordBoardList::CreateWordList(const ActiveLevel& level) {
  const auto& words = level.levelData->Words();
  std::vector<int> sizes = DistributeWords(int(words.size()), maxNumberOfColumns, preferredWordsPerColumn);
  int index = 0;
  for (int c = 0; c < int(sizes.size()); c++) {
    Platform::GameObject* column = columnContainerPool->GetObject(boardContainer);
    for (int k = 0; k < sizes[c] && index < int(words.size()); k++, index++) {
      Platform::GameObject* row = rowContainerPool->GetObject(column);
      CreateWordBoardCells(level, words[index], index, row);
      // One entry is added per word in word order, so the position in this vector is the word's
      // index in the level.
      columnOfWord_.push_back(c);
    }
  }
}

void WordBoardList::CreateWordBoardCells(const ActiveLevel& level, const WordData& word, int wordIndex,
                                         Platform::GameObject* row) {
  Platform::Color tile = FoundTileColor(level);
  // A completed level has paid its coins; a replay pays none again.
  bool coins = word.AwardCoins && !(level.levelSaveData && level.levelSaveData->completed);
  // The key is the word's text, so if a level held the same word twice, the later row's cells
  // would replace the earlier ones here.
  std::vector<WordBoardCell*>& cells = wordBoardCells[word.Word];
  cells.clear();
  for (int i = 0; i < word.Length(); i++) {
    Platform::GameObject* holder = cellContainerPool->GetObject(row);
    WordBoardCell* cell = wordBoardCellPool->GetObject<WordBoardCell>(holder);
    if (!cell) {
      Platform::Log::Error("[WordBoardList] The cell template has no WordBoardCell; the list stays empty.");
      return;
    }
    // The scale is put back before the size is copied to the holder, and the row then spaces the
    // letters by their holders.
    cell->RectT().SetLocalScale({1, 1, 1});
    holder->rect().SetSize(cell->RectT().Size());
    if (cell->letterText) cell->letterText->SetText(word.Word.substr(i, 1));
    if (cell->letterBackground) cell->letterBackground->SetColor(tile);
    cell->SetState(WordBoardCell::State::Blank);
    // Every letter of a coin word carries a coin.
    cell->SetHasCoin(coins);
    // Revealing a letter switches its coin object off and returning to Blank does not switch it
    // on, so it is set explicitly for a reused cell.
    if (cell->coinObject) cell->coinObject->SetActive(coins);
    ResetCellForReuse(cell);
    // On a list the row is the word's index in the level, not a position within a column. The
    // cell's tap handling uses it to find the word, so it has to match the order of Words().
    cell->SetRow(wordIndex);
    cell->SetCol(i);
    cell->OnCellClicked = [this](int r, int c) { RaiseCellClicked(r, c); };
    cells.push_back(cell);
  }
}

// A word that is not on the board gives an empty list, which makes revealing or shaking it do
// nothing.
std::vector<WordBoardCell*> WordBoardList::GetWordGridCells(const WordData& word) {
  auto it = wordBoardCells.find(word.Word);
  return it == wordBoardCells.end() ? std::vector<WordBoardCell*>{} : it->second;
}

// The origin is returned first in every case, and alone when the word is not in the level. The
// neighbours are the letters at the same index in the words above and below, and those on either
// side in the word itself.
std::vector<RadiusLetterData> WordBoardList::GetRadiusData(const ActiveLevel& level, const WordData& originWord,
                                                           int originIndex) const {
  std::vector<RadiusLetterData> result;
  result.emplace_back(originWord, originIndex);
  if (!level.levelData) return result;
  const auto& words = level.levelData->Words();
  int w = -1;
  // The text is compared as well as the address, so a copy of the level's word is found too.
  for (int i = 0; i < int(words.size()); i++)
    if (&words[i] == &originWord || words[i].Word == originWord.Word) {
      w = i;
      break;
    }
  if (w < 0) return result;

  // Consecutive indices are not always neighbours on screen: with columns of 4, 4 and 3, word 3
  // ends the first column and word 4 starts the second. The size checks cover the first and last
  // word, and a list not built for this level.
  auto sameColumn = [&](int other) {
    return other >= 0 && other < int(words.size()) && other < int(columnOfWord_.size()) &&
           w < int(columnOfWord_.size()) && columnOfWord_[other] == columnOfWord_[w];
  };
  // Reading order: the word above, the letters beside, the word below.
  if (sameColumn(w - 1) && originIndex < words[w - 1].Length()) result.emplace_back(words[w - 1], originIndex);
  if (originIndex - 1 >= 0) result.emplace_back(words[w], originIndex - 1);
  if (originIndex + 1 < words[w].Length()) result.emplace_back(words[w], originIndex + 1);
  if (sameColumn(w + 1) && originIndex < words[w + 1].Length()) result.emplace_back(words[w + 1], originIndex);
  return result;
}

}  // namespace Tessary
