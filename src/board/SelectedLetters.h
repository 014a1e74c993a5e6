#pragma once
// Shows the letters being selected above the wheel, on a tile of the pack's colour, and then
// plays the verdict on the submitted word.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace Platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Tessary {

class WordData;

class SelectedLetters : public Platform::Component {
 public:
  static constexpr float ShakeAmount = 10.0f;
  static constexpr float ShakeAnimDuration = 0.05f;
  static constexpr float FadeAnimDuration = 0.4f;
  static constexpr bool sendLettersToBoard = false;

  Platform::GameObject* container = nullptr;  // carries a FadeGroup; faded and shaken as one
  Platform::Image* backgroundImage = nullptr;
  Platform::Text* selectedLettersText = nullptr;
  Platform::RectTransform* correctLettersContainer = nullptr;

  void SetSelectedLetters(const std::string& selectedLetters, Platform::Color packColor);
  void SetCorrect(const WordData& data);
  void SetExtraWord(Platform::RectTransform* animateTo);
  void SetWrong();
  void SetAlreadyFound();
  void OneLetterSelected();
  void ResetText();

 private:
  void FadeOutTile();
  void FadeOutContainer();
  Platform::Text* CopyTextLabel();
  Platform::Routine Shake();
  Platform::RoutineHandle shakeRoutine_;
};

}  // namespace Tessary
