#pragma once
// The frame of "word_definition": the word captions (one word, or the two words crossing in a
// tapped cell), the definition text in a scrolling area and a loading line. Its content is
// filled by the word definitions service, which is handed these parts.
#include "shell/Popup.h"

namespace Platform {
class GameObject;
class ScrollView;
class Text;
}  // namespace Platform

namespace Fernwick {

class WordDefinitionPopup : public Popup {
 public:
  Platform::Text* wordSingle = nullptr;
  Platform::Text* wordOne = nullptr;
  Platform::Text* wordTwo = nullptr;
  Platform::Text* infoText = nullptr;
  Platform::GameObject* loadingText = nullptr;
  Platform::ScrollView* scroll = nullptr;
};

}  // namespace Fernwick
