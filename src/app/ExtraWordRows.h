#pragma once
// Dresses the rows the extra-words popup puts in its list (bare objects carrying the word) as
// pills with the word written on them, when they appear.
#include "platform/Component.h"

namespace Quill {

class ExtraWordRows : public Platform::Component {
 protected:
  void OnUpdate(float dt) override;
};

}  // namespace Quill
