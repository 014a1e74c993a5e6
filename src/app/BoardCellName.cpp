/*
 * Renames the object on update, but only when its cell's row or column has changed.
 */
#include "app/BoardCellName.h"

#include <string>

#include "board/WordBoardCell.h"
#include "platform/GameObject.h"

namespace Quill {

void BoardCellName::OnUpdate(float) {
  auto* cell = gameObject()->GetComponent<Tessary::WordBoardCell>();
  // This skips building a string while the cell stays put.
  if (!cell || (cell->Row() == lastRow_ && cell->Col() == lastCol_)) return;
  lastRow_ = cell->Row();
  lastCol_ = cell->Col();
  gameObject()->SetName("Cell_" + std::to_string(lastRow_) + "_" + std::to_string(lastCol_));
}

}  // namespace Quill
