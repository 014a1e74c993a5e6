/*
 * Puts one or two words and their definition text into the popup's widgets, skipping each widget
 * whose pointer is null. ShowWords stores the words and goes through SelectCaption to reset the
 * choice. ShowText reads both to name a word without a definition, so words and caption are set
 * before the text.
 */
#include "shell/WordDefinitionPopup.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

namespace Fernwick {

void WordDefinitionPopup::ShowWords(const std::vector<std::string>& words) {
  words_ = words;
  bool two = words.size() > 1;
  if (wordSingle) {
    wordSingle->SetText(two ? std::string() : words.front());
    wordSingle->gameObject()->SetActive(!two);
  }
  Platform::Text* captions[2] = {wordOne, wordTwo};
  for (int i = 0; i < 2; ++i) {
    if (captionObjects[i]) captionObjects[i]->SetActive(two);
    if (captions[i]) captions[i]->SetText(two ? words[std::size_t(i)] : std::string());
  }
  SelectCaption(0);
}

void WordDefinitionPopup::ShowLoading(bool loading) {
  if (loadingText) loadingText->SetActive(loading);
}

void WordDefinitionPopup::ShowText(const std::string& text, bool loading) {
  if (infoText) infoText->SetText(text);
  ShowLoading(loading);
  bool none = text.empty() && !loading;
  if (noDefinition) noDefinition->SetActive(none);
  if (none && noDefinitionText) {
    // Falls back to the first word when selected_ is past the end: with one word stored, an index
    // of 1 gives words_[0].
    std::string word = words_.empty() ? std::string() : words_[std::size_t(selected_) < words_.size() ? selected_ : 0];
    noDefinitionText->SetText("No definition found for \"" + word + "\".\nIt is a good word all the same!");
  }
  if (scroll) {
    // Leftover scrolling is stopped first, or it could carry the new text away from the top,
    // position 1.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
  }
}

void WordDefinitionPopup::SelectCaption(int index) {
  selected_ = index;
  Platform::Text* captions[2] = {wordOne, wordTwo};
  for (int i = 0; i < 2; ++i) {
    if (captionFaces[i]) captionFaces[i]->SetColor(i == index ? chosenColor : otherColor);
    if (captions[i]) captions[i]->SetColor(i == index ? chosenTextColor : otherTextColor);
  }
}

}  // namespace Fernwick
