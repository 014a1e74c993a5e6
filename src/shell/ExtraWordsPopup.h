#pragma once
// The popup "extra_words": lists the extra words found in the current level, in the order found.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "shell/Popup.h"

namespace Tessary {
struct ActiveLevel;
}

// One row of the list; its button asks for the word's definition.
class ExtraWord : public Platform::Component {
 public:
  std::string word;  // lower case
  void LoadBonusWord();
};

class ExtraWordsPopup : public Fernwick::Popup {
 public:
  // Rows go under this object; null keeps the list empty.
  Platform::GameObject* content = nullptr;

  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;

  // The level's found words that are not one of its target words, in the order found.
  static std::vector<std::string> ExtraWordsOf(const Tessary::ActiveLevel& level);
};
