#pragma once
// Base of the two boards: everything that happens to the letter cells of a word (reveal the
// word, reveal one letter, shake, flash, pay the coins on cells). The layout is the subclass's.
#include <functional>
#include <string>
#include <vector>

#include "board/RectComponent.h"
#include "board/WordBoardCell.h"
#include "platform/Easing.h"
#include "platform/Event.h"

namespace Platform {
class RectTransform;
}

namespace Tessary {

struct ActiveLevel;
class WordData;

class WordBoard : public RectComponent {
 public:
  bool animateInCells = true;
  float animationDuration = 0.5f;
  float delayBetweenCells = 0.01f;
  Platform::AnimationCurve animationCurve;  // easing of every cell animation
  // Handed to every cell the board creates; reports (row, col) of a tapped cell.
  Platform::Event<int, int> OnWordBoardCellClicked;
  // The colour of a level's found tiles; the pack's tile colour unless the scene chooses one
  // (found tiles have to stand out from the empty cells on every pack).
  std::function<Platform::Color(const ActiveLevel&)> foundTileColor;

  virtual void Initialize() = 0;
  virtual void Setup(const ActiveLevel& level) = 0;
  virtual void Clear() = 0;
  // The word's cells in letter order (null where a word runs off the grid).
  virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) = 0;
  virtual void ShowWord(const WordData& word) { ShowWord(word, true, true); }
  virtual void ShowLetterForHint(const WordData& word, int index) { ShowLetterForHint(word, index, true, true); }
  virtual void ShakeWord(const WordData& word);
  virtual void WhiteOutWord(const WordData& word);

  void ShowWord(const WordData& word, bool animate, bool awardCoins);
  void ShowLetterForHint(const WordData& word, int index, bool animate, bool awardCoins);
  // Restores saved progress: found words and used hints, without animation or coins.
  void ShowFoundWords(const ActiveLevel& level);

 protected:
  Platform::Color FoundTileColor(const ActiveLevel& level) const;
  void SetWordBoardState(WordBoardCell* cell, WordBoardCell::State state, bool animate, float startDelay);
  void AwardCoins(const std::vector<Platform::RectTransform*>& coinRects);
  // Calls the board's notice; given to each cell as its OnCellClicked.
  void RaiseCellClicked(int row, int col) { OnWordBoardCellClicked.Raise(row, col); }
  // Removes leftover animations and offsets from a cell taken from a pool.
  void ResetCellForReuse(WordBoardCell* cell);

 private:
  Platform::Routine ShakeRoutine(std::vector<WordBoardCell*> cells, bool vertical);
};

}  // namespace Tessary
