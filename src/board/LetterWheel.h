#pragma once
// The letter wheel: the level's letters evenly spaced on a circle. The player spells a word by
// pressing one letter and dragging across others (path mode) or by tapping letters one after
// another (tap-typing mode); the wheel hands the word to its listener, which judges it. The
// wheel also shuffles its letters.
#include <memory>
#include <string>
#include <vector>

#include "board/RectComponent.h"
#include "board/ScaleInfo.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PointerHandler.h"
#include "platform/Prefab.h"
#include "platform/StaticInstance.h"

namespace Platform {
class Button;
class GameObject;
class RectTransform;
}  // namespace Platform

namespace Game::Events {
class VoidEvent;
}

namespace Tessary {

struct ActiveLevel;
class LetterUI;
class ObjectPool;
class UILine;

class LetterWheel : public RectComponent,
                    public Platform::PointerHandler,
                    public Platform::StaticInstance<LetterWheel> {
 public:
  enum class State { Idle = 0, Selecting = 1 };

  LetterWheel();
  ~LetterWheel() override;

  // Configuration
  Platform::RectTransform* wheel = nullptr;      // the disc; resized per letter count
  Platform::RectTransform* wheelGlow = nullptr;  // the glow behind the disc
  UILine* uiLine = nullptr;
  Platform::Prefab letterUITemplate;  // builds one LetterUI object
  bool lineFollowsFinger = true;
  Platform::Color normalTextColor{0, 0, 0, 1};
  Platform::Color selectedTextColor{1, 1, 1, 1};
  std::vector<ScaleInfo> scaleInfos;
  Platform::Button* shuffleButton = nullptr;
  Platform::GameObject* notificationArrow = nullptr;
  std::shared_ptr<Game::Events::VoidEvent> onPointerDown, onPointerUp;

  // Run-time state
  std::unique_ptr<ObjectPool> letterUIPool;
  std::vector<LetterUI*> letterUIs;          // in the order of the level's letter string
  std::vector<LetterUI*> selectedLetterUIs;  // in selection order
  State state = State::Idle;
  bool isAnimatingLetters = false;
  ScaleInfo curScaleInfo;
  float pointerAge = 0;           // seconds the pointer has been held in this press
  Platform::Vec2 pointerStart{};  // screen point where this press began
  bool pointerDown = false;
  bool tapTyping = false;
  bool hasSelectedTwo = false;
  bool canDeselect = true;

  // Notices
  Platform::Event<const std::string&> OnWordSelected;
  Platform::Event<const std::string&> OnSelectedLettersUpdated;

  // Called by the game controller
  void Initialize();
  void Setup(const ActiveLevel& level);
  void SubmitWordAndReset();

  // Shuffle (the shuffle button's click is Scramble())
  void Scramble() { Scramble(true); }
  void Scramble(bool animate);

  // Input entry points from the event system
  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnDrag(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;
  void OnFingerSwipe();
  // The same with the pointer's screen position (canvas units, y up) and the number of fingers
  // on the screen.
  void PointerDownAt(Platform::Vec2 screenPosition, int touchCount = 1);
  void DragAt(Platform::Vec2 screenPosition, int touchCount = 1);
  void PointerUpAt(Platform::Vec2 screenPosition, int touchCount = 1);

  // Keyboard play for desktop players, through the same selection operations as the pointer.
  // Returns whether a wheel letter with that label was selected.
  bool TypeLetter(const std::string& label);
  void RemoveLastTypedLetter();
  void SubmitTyped();

  // Queries
  std::string GetSelectedWord() const;
  bool IsMaxLettersSelected() const;
  bool CanDeselect(const LetterUI* letter) const;
  bool CanTap(Platform::Vec2 screenPosition) const;
  bool CanSubmit(Platform::Vec2 screenPosition) const;
  ScaleInfo GetScaleInfo(int letterCount) const;
  std::vector<Platform::Vec2> GetLetterPositions(int letterCount) const;
  std::vector<Platform::Vec2> PickRandomPositionsForLetters();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate(float dt) override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

 private:
  struct InputHooks;
  bool InputBlocked(int touchCount) const;
  void OnText(const std::string& text);
  void OnKey(const std::string& key);
  bool KeyboardBlocked() const;
  void UpdateDrag(Platform::Vec2 screenPosition);
  void UpdateSelectedLetters(Platform::Vec2 localPoint);
  void AddSelectedLetter(LetterUI* letter);
  void RemoveSelectedLetter(LetterUI* letter);
  void ClearSelectedLetters();
  void Submit();
  void UpdateLine();
  void UpdateLine(Platform::Vec2 localPoint);
  void DrawLine();  // hands linePoints_ (wheel space) to the line
  void CollectLinePoints(std::vector<Platform::Vec2>& out);
  void SetSelectedLook(LetterUI* letter, bool selected);
  Platform::Vec2 ToLocal(Platform::Vec2 screenPosition) const;
  Platform::Routine AnimateLetters(std::vector<Platform::Vec2> positions);

  std::vector<Platform::Vec2> linePoints_;      // reused between rebuilds
  std::vector<Platform::Vec2> shuffleTargets_;  // where a running shuffle puts the letters
  std::unique_ptr<InputHooks> hooks_;
};

}  // namespace Tessary
