#pragma once
// One letter cell of the grid or list board.
#include <functional>

#include "board/RectComponent.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
class Image;
class Text;
}  // namespace Platform

namespace Tessary {

class WordBoardCell : public RectComponent {
 public:
  enum class State { Blank = 0, Hint = 1, Found = 2 };

  Platform::Text* letterText = nullptr;
  Platform::Image* letterBackground = nullptr;  // the filled tile, shown only in Found
  Platform::Image* blankFace = nullptr;         // the empty cell's face (a lesson may tint it)
  Platform::GameObject* coinObject = nullptr;
  Platform::Color normalTextColor{1, 1, 1, 1};
  Platform::Color foundTextColor{1, 1, 1, 1};

  int Row() const { return row_; }
  void SetRow(int row) { row_ = row; }
  int Col() const { return col_; }
  void SetCol(int col) { col_ = col; }
  bool HasCoin() const { return hasCoin_; }
  void SetHasCoin(bool hasCoin) { hasCoin_ = hasCoin; }
  State CurrentState() const { return state_; }
  // Reports a tap on the cell with (row, col).
  std::function<void(int, int)> OnCellClicked;

  void SetState(State state);
  // The letter's colour in a state (hidden in Blank).
  Platform::Color LetterColor(State state) const;
  // Bound to the cell's button.
  void OnClick();

 private:
  int row_ = 0, col_ = 0;
  bool hasCoin_ = false;
  State state_ = State::Blank;
};

}  // namespace Tessary
