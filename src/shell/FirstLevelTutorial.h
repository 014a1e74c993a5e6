#pragma once
// The first level teaches the wheel: it lifts the wheel and the board above a dimming layer,
// dims the tiles that are not part of the word to find, and moves a pointing hand over that
// word's letters with the path growing behind it; after the first word the same is done for
// the second, and after the second (or a close) everything goes back where it was.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/StaticInstance.h"
#include "platform/TweenService.h"
#include "shell/HierarchyRestorationData.h"
#include "shell/Popup.h"

namespace Platform {
class FadeGroup;
class GameObject;
class Image;
}  // namespace Platform

namespace Fernwick {
class UILine;
}

class FirstLevelTutorial : public Fernwick::Popup, public Platform::StaticInstance<FirstLevelTutorial> {
 public:
  // ---- Configuration ----
  Platform::GameObject* letterWheel = nullptr;  // the wheel with its letters and shuffle button
  Platform::GameObject* grid = nullptr;         // the board's container
  // Shown above the dimming layer too (the letters being traced); optional.
  Platform::GameObject* selectedLetters = nullptr;
  // The words taught, in order; their cells on the board are the tiles dimmed and lightened.
  std::string firstWord = "TOP", secondWord = "POT";
  Platform::GameObject* goalTransform = nullptr;  // above the dimming layer
  Platform::GameObject* firstTooltip = nullptr;
  Platform::GameObject* secondTooltip = nullptr;
  Fernwick::UILine* line = nullptr;                  // first letter to second
  Fernwick::UILine* subLine = nullptr;               // second letter to third
  Platform::GameObject* pointerContainer = nullptr;  // moved from letter to letter
  Platform::GameObject* pointer = nullptr;           // the hand picture
  Platform::GameObject* pointerPoint = nullptr;      // the fingertip
  Platform::FadeGroup* fader = nullptr;              // the tooltips, faded while the player traces
  Platform::Color dimColor{0.5f, 0.5f, 0.5f, 235 / 255.f};
  Platform::Color lightColor{224 / 255.f, 218 / 255.f, 216 / 255.f, 235 / 255.f};
  float glideSeconds = 1.0f;     // from one letter to the next
  Platform::Vec2 pointOffset{};  // from a letter's centre to where the fingertip goes

  // ---- State ----
  std::vector<Platform::Image*> _firstTiles, _secondTiles;
  std::vector<Platform::Vec2> points;  // the letters to visit, in canvas space
  bool isOpen = false;
  Platform::TweenId tweenId = 0;    // the running glide
  std::vector<Platform::Vec2> pos;  // the drawn path: visited letters, then the fingertip

  void Initialize() override;
  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override;
  void OnHiding() override;

  // Told by the game controller while the tutorial is open.
  void FirstWordFound();
  void SecondWordFound();
  // Bound to the wheel's press and release: the hand and its path step aside while the player
  // traces.
  void FadeOut();
  void FadeIn();
  void ResetTutorial();

 protected:
  void OnDestroy() override;

 private:
  void FindTiles();
  void Tint(const std::vector<Platform::Image*>& tiles, const std::vector<Platform::Image*>& except,
            Platform::Color color);
  // The wheel's label positions for the letters of `word`.
  void PointsFor(const std::string& word);
  void TweenToPoint(int id);
  void UpdateLines();
  Platform::Vec2 Tip() const;
  void StopPointer();
  void FadeTooltips(float alpha);

  std::vector<HierarchyRestorationData> lifted_;
  std::string word_;       // the word the hand is showing
  bool finished_ = false;  // this showing has completed
};
