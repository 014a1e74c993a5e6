#pragma once
// Names a board cell's object "Cell_<row>_<col>" after the board has placed it, so scripts and
// tests can tap a cell by name. Pooled cells move between places; the name follows.
#include "platform/Component.h"

namespace Quill {

class BoardCellName : public Platform::Component {
 protected:
  void OnEnable() override { lastRow_ = lastCol_ = -1; }
  void OnUpdate(float dt) override;

 private:
  int lastRow_ = -1, lastCol_ = -1;
};

}  // namespace Quill
