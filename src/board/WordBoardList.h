#pragma once
// The board of list levels: each target word is a row of letter cells, the rows arranged in up
// to a few columns. The root container shrinks the whole list to fit the board (ScaleToFit).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/RadiusLetterData.h"
#include "board/WordBoard.h"
#include "platform/Prefab.h"

namespace Platform {
class GameObject;
}

namespace Tessary {

class ObjectPool;

class WordBoardList : public WordBoard {
 public:
  WordBoardList();
  ~WordBoardList() override;

  int maxNumberOfColumns = 3;
  int preferredWordsPerColumn = 5;
  int spaceBetweenLetters = 5;
  int spaceBetweenRows = 10;
  int spaceBetweenColumns = 20;
  Platform::Prefab wordBoardCellTemplate;
  std::unique_ptr<ObjectPool> wordBoardCellPool;
  std::unique_ptr<ObjectPool> columnContainerPool;
  std::unique_ptr<ObjectPool> rowContainerPool;
  std::unique_ptr<ObjectPool> cellContainerPool;
  Platform::GameObject* boardContainer = nullptr;
  std::map<std::string, std::vector<WordBoardCell*>> wordBoardCells;  // by word text

  void Initialize() override;
  void Setup(const ActiveLevel& level) override;
  void Clear() override;
  std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;
  using WordBoard::ShowLetterForHint;
  using WordBoard::ShowWord;

  // Word counts per column for n words.
  static std::vector<int> DistributeWords(int wordCount, int maxNumberOfColumns, int preferredWordsPerColumn);

  // Multi-pick on a list level: the picked letter, the letters beside it in its word and the
  // same position in the words directly above and below it in its column.
  std::vector<RadiusLetterData> GetRadiusData(const ActiveLevel& level, const WordData& originWord,
                                              int originIndex) const;

 private:
  void CreateWordList(const ActiveLevel& level);
  void CreateWordBoardCells(const ActiveLevel& level, const WordData& word, int wordIndex, Platform::GameObject* row);

  std::vector<int> columnOfWord_;  // column of each word, by canonical index
};

}  // namespace Tessary
