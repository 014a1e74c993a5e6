#pragma once
// One full-screen page ("main", "pack", "level", "game"). All screen objects stay active: a
// hidden screen is transparent, not interactable and lets input through; so is a screen that is
// being hidden, from the start of its animation.
#include <string>
#include <vector>

#include "platform/TweenService.h"
#include "shell/TransitionInfo.h"
#include "shell/UIWidget.h"

namespace Platform {
class FadeGroup;
class RectTransform;
}  // namespace Platform

namespace Fernwick {

class Screen : public UIWidget {
 public:
  // Screens for which the menu theme plays when this one is shown with a fade.
  std::vector<std::string> mainThemeIds{"main", "pack", "level"};
  // Screens for which the jukebox plays when this one is shown with a fade.
  std::vector<std::string> jukeboxIds{"game"};
  std::string id;
  TransitionInfo showTransition;
  TransitionInfo hideTransition;

  const std::string& Id() const { return id; }

  virtual void Initialize() {}
  virtual void Show(bool back, bool immediate);
  virtual void Hide(bool back, bool immediate);

  void SetVisible(bool visible);

 private:
  void TakeInput(bool take);
  void Transition(TransitionInfo& transition, bool show, bool back, bool immediate);
  void ApplyMusicRule();
  Platform::TweenId running_ = 0;
};

}  // namespace Fernwick
