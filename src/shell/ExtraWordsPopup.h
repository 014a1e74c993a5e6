#pragma once
// The popup "extra_words": lists the extra words found in the current level, in the order found.
// Its rows come from a pool and are recycled from one showing to the next.
#include <string>
#include <vector>

#include "board/ObjectPool.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "shell/Popup.h"

namespace Platform {
class Text;
}

namespace Tessary {
struct ActiveLevel;
}

// One row of the list; its button asks for the word's definition.
class ExtraWord : public Platform::Component {
 public:
  Platform::Text* text = nullptr;
  std::string word;  // lower case

  // Writes `foundText` (as the player found it) into the label and remembers it as `word`.
  void SetWord(const std::string& foundText);
  void LoadBonusWord();

 protected:
  // A row made outside the popup takes its word from its label.
  void OnStart() override;
};

class ExtraWordsPopup : public Fernwick::Popup {
 public:
  // Rows go under this object; null keeps the list empty.
  Platform::GameObject* content = nullptr;
  // Builds one row: an object with an ExtraWord (and its label).
  Platform::Prefab extraWordTemplate;

  Tessary::ObjectPool extraWordPool;

  void Initialize() override;
  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;

  // The rows shown now, in list order.
  std::vector<ExtraWord*> ShownRows() const;
  // The level's found words that are not one of its target words, in the order found.
  static std::vector<std::string> ExtraWordsOf(const Tessary::ActiveLevel& level);

 private:
  void MakePool();
  bool poolMade_ = false;
};
