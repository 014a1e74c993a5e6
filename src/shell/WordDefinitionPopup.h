#pragma once
// The popup "word_definition": the word captions (one word, or the two words crossing in a
// tapped cell, each a button that shows its word's text), the definition text in a scrolling
// area, a loading line while the level's words are being fetched, and a short line when a word
// has no definition. Its content comes from the word definitions manager.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "shell/Popup.h"

namespace Platform {
class GameObject;
class Image;
class ScrollView;
class Text;
}  // namespace Platform

namespace Fernwick {

class WordDefinitionPopup : public Popup {
 public:
  Platform::Text* wordSingle = nullptr;
  Platform::Text* wordOne = nullptr;
  Platform::Text* wordTwo = nullptr;
  // The two captions' buttons and faces: the chosen one is filled, the other outlined.
  Platform::GameObject* captionObjects[2] = {nullptr, nullptr};
  Platform::Image* captionFaces[2] = {nullptr, nullptr};
  Platform::Color chosenColor, otherColor, chosenTextColor, otherTextColor;
  Platform::Text* infoText = nullptr;
  Platform::GameObject* loadingText = nullptr;
  Platform::GameObject* noDefinition = nullptr;
  Platform::Text* noDefinitionText = nullptr;
  Platform::ScrollView* scroll = nullptr;

  void ShowWords(const std::vector<std::string>& words);
  void ShowLoading(bool loading);
  // The definition text, from the top; an empty text shows the no-definition line instead,
  // unless the text is still being fetched.
  void ShowText(const std::string& text, bool loading);
  void SelectCaption(int index);

 private:
  std::vector<std::string> words_;
  int selected_ = 0;
};

}  // namespace Fernwick
