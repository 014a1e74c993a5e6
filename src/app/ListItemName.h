#pragma once
// Names a pooled list row after what it shows, so scripts and tests can tap it: category rows
// "Category_<pack>_<category>" (indices) and level tiles "Level_<game level number>".
#include "platform/Component.h"

namespace Quill {

class ListItemName : public Platform::Component {
 public:
  enum class Kind { Category, Level };
  Kind kind = Kind::Level;

 protected:
  void OnUpdate(float dt) override;
};

}  // namespace Quill
