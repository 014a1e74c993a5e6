/*
 * Runs the letter wheel: lays out a level's letters on a circle, turns touches and keys into a
 * selection, and raises OnWordSelected with the finished word. Initialize makes the letter pool
 * and must precede Setup, which fills the wheel and places the letters through Scramble. Touches
 * work in two modes: dragging a path, submitted on release, and tap-typing, where the selection
 * survives between taps. Both modes and the keyboard share selectedLetterUIs, whose order is the
 * word's order and the line's. While a shuffle animates, selection input is ignored.
 */
#include "board/LetterWheel.h"

#include <cctype>
#include <cmath>

#include "board/HelpRequests.h"
#include "board/LetterUI.h"
#include "board/ObjectPool.h"
#include "board/SelectedLetters.h"
#include "board/UIAnimation.h"
#include "board/UILine.h"
#include "game/ActiveLevel.h"
#include "game/GameController.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyboardFocus.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TextUtil.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"
#include "support/GameEventKinds.h"

namespace Tessary {

using Platform::Vec2;

// Holds what is needed to unsubscribe; events is null while the wheel is not subscribed.
struct LetterWheel::InputHooks {
  Platform::EventSystem* events = nullptr;
  Platform::HandlerId swipe = 0, text = 0, key = 0;
};

namespace {

// One duration drives the letter animations, the routine's wait and the shuffle button's lock, so
// they end together.
constexpr float kShuffleDuration = 0.3f;
constexpr float kTapMaxAge = 0.6f;
constexpr float kTapMaxMove = 30.0f;

void PlaySound(const std::string& id) {
  if (auto* sounds = Fernwick::SoundManager::Instance()) sounds->Play(id);
}

// With y up, a turn of 90 degrees takes (0, 1) to (-1, 0).
Vec2 RotateCcw(Vec2 v, float degrees) {
  float r = degrees * 3.14159265358979323846f / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool SameLetter(const std::string& a, const std::string& b) { return Platform::EqualsIgnoreCase(a, b); }

}  // namespace

LetterWheel::LetterWheel() : hooks_(std::make_unique<InputHooks>()) {}
// Defined here because destroying hooks_ needs the complete InputHooks type.
LetterWheel::~LetterWheel() { ReleaseInstance(); }

void LetterWheel::OnCreate() { TakeInstance(); }

void LetterWheel::OnDestroy() { ReleaseInstance(); }

void LetterWheel::OnEnable() {
  auto& events = scene().Service<Platform::EventSystem>();
  hooks_->events = &events;
  // The handlers capture this, so OnDisable has to remove them by the ids kept here.
  hooks_->swipe = events.onSwipe.Add([this](Platform::SwipeDirection) { OnFingerSwipe(); });
  hooks_->text = events.onText.Add([this](const std::string& t) { OnText(t); });
  hooks_->key = events.onKey.Add([this](const std::string& k) { OnKey(k); });
}

void LetterWheel::OnDisable() {
  if (auto* events = hooks_->events) {
    events->onSwipe.Remove(hooks_->swipe);
    events->onText.Remove(hooks_->text);
    events->onKey.Remove(hooks_->key);
  }
  hooks_->events = nullptr;
  // Disabling stops the shuffle routine; finish its move at once so input is not locked out.
  // When the wheel itself is being destroyed its letters have gone before it: nothing to finish.
  if (isAnimatingLetters && !gameObject()->IsDestroyed()) {
    for (size_t k = 0; k < letterUIs.size() && k < shuffleTargets_.size(); k++) {
      letterUIs[k]->RectT().SetAnchoredPosition(shuffleTargets_[k]);
      letterUIs[k]->RectT().SetLocalRotationZ(0);
    }
  }
  // Cleared here because the stopped routine never reaches its own reset.
  isAnimatingLetters = false;
}

void LetterWheel::OnUpdate(float dt) {
  if (pointerDown) pointerAge += dt;
}

// Losing focus hands in whatever is selected, so no half-made word waits for the return.
void LetterWheel::OnFocus(bool focused) {
  if (!focused) SubmitWordAndReset();
}

// ---- Set-up ----

void LetterWheel::Initialize() {
  Platform::GameObject* container = ObjectPool::CreatePoolContainer(gameObject(), "pool_container");
  letterUIPool = std::make_unique<ObjectPool>(letterUITemplate, 3, container);
  letterUIs.clear();
  selectedLetterUIs.clear();
}

// An exact match wins; otherwise the last entry serves. With entries for 3, 4 and 5 letters, a
// wheel of 7 uses the one for 5. An empty list gives a default ScaleInfo.
ScaleInfo LetterWheel::GetScaleInfo(int letterCount) const {
  for (auto& info : scaleInfos)
    if (info.letterCount == letterCount) return info;
  if (!scaleInfos.empty()) return scaleInfos.back();
  return ScaleInfo{};
}

void LetterWheel::Setup(const ActiveLevel& level) {
  std::string letters = level.levelData ? level.levelData->Letters() : std::string();
  Platform::Color packColor = level.packInfo ? level.packInfo->lineColor : Platform::Color{1, 1, 1, 1};

  state = State::Idle;
  tapTyping = false;
  // Drops the old selection without submitting it, and must come before the letters go back to the
  // pool because it restores their look.
  ClearSelectedLetters();
  if (auto* gc = GameController::Instance(); gc && gc->selectedLetters) gc->selectedLetters->ResetText();

  if (letterUIPool) letterUIPool->ReturnAllObjectsToPool();
  letterUIs.clear();

  if (uiLine) uiLine->SetColor(packColor);

  curScaleInfo = GetScaleInfo(int(letters.size()));
  float scale = scaleInfos.empty() ? 1.0f : curScaleInfo.letterScale;
  if (!scaleInfos.empty()) {
    // The size has to be set before Scramble below, which derives the circle's radius from it.
    RectT().SetSize({curScaleInfo.rectSize, curScaleInfo.rectSize});
    if (wheel) wheel->SetSize({curScaleInfo.wheelSize, curScaleInfo.wheelSize});
    if (wheelGlow) wheelGlow->SetSize({curScaleInfo.wheelGlowSize, curScaleInfo.wheelGlowSize});
  }

  for (char ch : letters) {
    LetterUI* letter = letterUIPool ? letterUIPool->GetObject<LetterUI>(gameObject()) : nullptr;
    if (!letter) {
      Platform::Log::Error("[LetterWheel] The letter template has no LetterUI; the wheel stays empty.");
      break;
    }
    // Centre anchors make anchoredPosition relative to the wheel's middle, the same space
    // GetLetterPositions and ToLocal use.
    letter->RectT().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (letter->letterText) {
      letter->letterText->SetText(std::string(1, ch));
      letter->letterText->SetColor(normalTextColor);
    }
    // A letter from the pool may still carry its earlier look, so colour, indicator, particles and
    // rotation are all set again.
    if (letter->selectedIndicator) {
      letter->selectedIndicator->SetColor(packColor);
      letter->selectedIndicator->gameObject()->SetActive(false);
    }
    if (letter->selectedParticles) letter->selectedParticles->SetActive(false);
    letter->RectT().SetLocalScale({scale, scale, scale});
    letter->RectT().SetLocalRotationZ(0);
    letterUIs.push_back(letter);
  }

  Scramble(false);
}

// ---- Positions and shuffle ----

std::vector<Vec2> LetterWheel::GetLetterPositions(int letterCount) const {
  std::vector<Vec2> positions;
  if (letterCount < 1) return positions;
  Vec2 size = RectT().Size();
  float radius = std::min(size.x, size.y) * 0.5f;
  // Starts at the top and goes counter-clockwise. Four letters on a radius of 100 land at (0,
  // 100), (-100, 0), (0, -100) and (100, 0).
  for (int i = 0; i < letterCount; i++) positions.push_back(RotateCcw({0, 1}, i * (360.0f / letterCount)) * radius);
  return positions;
}

std::vector<Vec2> LetterWheel::PickRandomPositionsForLetters() {
  std::vector<Vec2> positions = GetLetterPositions(int(letterUIs.size()));
  int n = int(positions.size());
  // One letter has nowhere else to go, and the swap further down needs a second position to choose
  // from.
  if (n >= 2) {
    // Five letters get 50 random swaps. The result pairs with letterUIs by index; the letters' own
    // order does not change.
    for (int s = 0; s < 10 * n; s++) {
      int a = Platform::Random::Range(0, n);
      int b = Platform::Random::Range(0, n);
      std::swap(positions[a], positions[b]);
    }
    // The first letter always moves, so a shuffle is always visible.
    if (Vec2::Distance(positions[0], letterUIs[0]->RectT().anchoredPosition()) < 1.0f)
      std::swap(positions[0], positions[Platform::Random::Range(1, n)]);
  }
  return positions;
}

// In help mode a request only shows the tooltip and the letters stay put. Otherwise a pending word
// is submitted first, so the letters never move under a live selection.
void LetterWheel::Scramble(bool animate) {
  auto* gc = GameController::Instance();
  if (gc && gc->helpMode) {
    HelpRequests::ShowTooltip("shuffle");
    return;
  }
  if (state != State::Idle) SubmitWordAndReset();
  if (isAnimatingLetters) return;
  // A tap away from the letters can submit the word and then leave tapTyping set with the state
  // already Idle, which the state test above does not catch.
  if (tapTyping) SubmitWordAndReset();

  if (shuffleButton) {
    shuffleButton->SetInteractable(false);
    Platform::Button* button = shuffleButton;
    // The delayed call holds a weak reference because the button may be gone by the time it runs.
    auto weakButton = button->WeakAs<Platform::Button>();
    Invoke(
        [weakButton] {
          if (auto* b = weakButton.Get()) b->SetInteractable(true);
        },
        kShuffleDuration);
  }

  std::vector<Vec2> positions = PickRandomPositionsForLetters();
  if (animate) {
    StartRoutine(AnimateLetters(positions));
    if (gc) gc->UtilityAnalytics(UtilityType::Shuffle, false);
  } else {
    for (size_t k = 0; k < letterUIs.size() && k < positions.size(); k++)
      letterUIs[k]->RectT().SetAnchoredPosition(positions[k]);
  }
  HelpRequests::UtilityUsed().Raise();
}

// Takes the positions by value so the coroutine owns its copy. They are also kept in
// shuffleTargets_, from which OnDisable finishes the move if the routine is cut short.
Platform::Routine LetterWheel::AnimateLetters(std::vector<Vec2> positions) {
  isAnimatingLetters = true;
  shuffleTargets_ = positions;
  for (size_t k = 0; k < letterUIs.size() && k < positions.size(); k++) {
    Platform::RectTransform& rect = letterUIs[k]->RectT();
    // x and y are animated separately but with the same duration and easing, so each letter
    // travels in a straight line while making one full turn.
    auto* x = UIAnimation::PositionX(&rect, positions[k].x, kShuffleDuration);
    x->style = UIAnimation::Style::EaseOut;
    x->Play();
    auto* y = UIAnimation::PositionY(&rect, positions[k].y, kShuffleDuration);
    y->style = UIAnimation::Style::EaseOut;
    y->Play();
    rect.SetLocalRotationZ(0);
    auto* turn = UIAnimation::RotationZ(&rect, 0.0f, 360.0f, kShuffleDuration);
    turn->style = UIAnimation::Style::Linear;
    turn->Play();
  }
  co_await Platform::Wait(kShuffleDuration);
  isAnimatingLetters = false;
}

// ---- Queries ----

std::string LetterWheel::GetSelectedWord() const {
  std::string word;
  for (auto* letter : selectedLetterUIs)
    if (letter->letterText) word += letter->letterText->text();
  return word;
}

// Also true for a wheel without letters.
bool LetterWheel::IsMaxLettersSelected() const { return selectedLetterUIs.size() >= letterUIs.size(); }

bool LetterWheel::CanDeselect(const LetterUI* letter) const {
  size_t n = selectedLetterUIs.size();
  // Going back to the last letter but one undoes the last: with C, A, T selected, returning to A
  // drops T.
  if (n >= 2 && selectedLetterUIs[n - 2] == letter) return true;
  // While tap-typing, a lone selected letter can be tapped again to let go of it, unless this same
  // touch has already changed the selection.
  return canDeselect && tapTyping && n == 1 && selectedLetterUIs[0] == letter;
}

// Each axis is tested on its own: a move of (25, 25) still counts as a tap, one of (30, 0) does
// not. It needs pointerDown and pointerAge, so it must be asked before a release resets them.
bool LetterWheel::CanTap(Vec2 screenPosition) const {
  if (!pointerDown || pointerAge >= kTapMaxAge) return false;
  return std::fabs(screenPosition.x - pointerStart.x) < kTapMaxMove &&
         std::fabs(screenPosition.y - pointerStart.y) < kTapMaxMove;
}

// True when the point is on neither a letter's label nor the wheel's container. Both are
// recognised by object name, so renaming either changes when words are submitted.
bool LetterWheel::CanSubmit(Vec2 screenPosition) const {
  std::vector<Platform::GameObject*> hits;
  scene().Service<Platform::EventSystem>().RaycastAll(screenPosition, hits);
  for (auto* hit : hits)
    if (hit->name() == "LetterText" || hit->name() == "LetterWheelContainer") return false;
  return true;
}

Vec2 LetterWheel::ToLocal(Vec2 screenPosition) const {
  // Letters are anchored at the rectangle's centre, so hit tests work relative to it.
  return RectT().ScreenToLocal(screenPosition) - RectT().LocalRect().Center();
}

// ---- Pointer input ----

bool LetterWheel::InputBlocked(int touchCount) const {
  if (touchCount > 1) return true;
  auto* gc = GameController::Instance();
  return gc && !gc->levelActive;  // without a controller (tools, tests) nothing gates input
}

void LetterWheel::OnPointerDown(Platform::PointerEventData& data) { PointerDownAt(data.position, data.touchCount); }
void LetterWheel::OnDrag(Platform::PointerEventData& data) { DragAt(data.position, data.touchCount); }
void LetterWheel::OnPointerUp(Platform::PointerEventData& data) { PointerUpAt(data.position, data.touchCount); }

void LetterWheel::PointerDownAt(Vec2 screenPosition, int touchCount) {
  if (InputBlocked(touchCount)) return;
  if (onPointerDown) onPointerDown->Raise();
  // Any touch of the wheel counts as play for the hint-button nudge, taps included.
  if (auto* gc = GameController::Instance()) gc->OnInteractWithLetterWheel();
  pointerDown = true;
  state = State::Selecting;
  pointerStart = screenPosition;
  UpdateDrag(screenPosition);
}

void LetterWheel::DragAt(Vec2 screenPosition, int touchCount) {
  if (InputBlocked(touchCount)) return;
  // A long hold or a movement ends tap-typing; the selection continues as a path.
  if (tapTyping && !CanTap(screenPosition)) tapTyping = false;
  UpdateDrag(screenPosition);
}

void LetterWheel::PointerUpAt(Vec2 screenPosition, int touchCount) {
  if (InputBlocked(touchCount)) return;
  if (onPointerUp) onPointerUp->Raise();
  // Decided before UpdateDrag and before the pointer fields are reset, as both would otherwise
  // influence the answer.
  bool tap = CanTap(screenPosition);
  // Skipped when the press already changed a tap-typed selection; the release would otherwise act
  // on the same letter a second time.
  if (tap && canDeselect) UpdateDrag(screenPosition);
  // A tap starts tap-typing or adds to it; the word goes in on a release after a path, or on a
  // tap once every letter is used or away from the letters.
  bool keepTyping = tap && (!tapTyping || !(IsMaxLettersSelected() || CanSubmit(screenPosition)));
  pointerDown = false;
  pointerAge = 0;
  if (keepTyping) {
    tapTyping = true;
    canDeselect = true;
    return;
  }
  // Reached after a path, or by a closing tap: on a wheel of three letters, the tap that selects
  // the third submits the word at once.
  tapTyping = false;
  Submit();
}

void LetterWheel::Submit() {
  state = State::Idle;
  std::string word = GetSelectedWord();
  // Listeners run while the letters are still selected; the selection is cleared afterwards. An
  // empty selection raises nothing.
  if (!word.empty()) OnWordSelected.Raise(word);
  ClearSelectedLetters();
  canDeselect = true;
}

// Unlike Submit, this leaves canDeselect alone, because it can run in the middle of a touch. Were
// it set to true here, releasing after a tap on the lone selected letter would select that letter
// again.
void LetterWheel::SubmitWordAndReset() {
  state = State::Idle;
  std::string word = GetSelectedWord();
  if (!word.empty()) OnWordSelected.Raise(word);
  tapTyping = false;
  ClearSelectedLetters();
}

void LetterWheel::OnFingerSwipe() {
  // Requires tap-typing, so the movement of an ordinary path does not submit it early.
  if (tapTyping && !selectedLetterUIs.empty()) SubmitWordAndReset();
}

void LetterWheel::UpdateDrag(Vec2 screenPosition) {
  if (isAnimatingLetters) return;
  // While tap-typing, touching away from the letters finishes the word before this touch is looked
  // at as a new selection.
  if (tapTyping && CanSubmit(screenPosition)) SubmitWordAndReset();
  Vec2 p = ToLocal(screenPosition);
  UpdateSelectedLetters(p);
  // The loose end that trails the finger is drawn only for a path, and only while a letter is left
  // to reach.
  if (!tapTyping && lineFollowsFinger && !IsMaxLettersSelected()) UpdateLine(p);
}

void LetterWheel::UpdateSelectedLetters(Vec2 p) {
  const float threshold = curScaleInfo.selectionThreshold;
  for (size_t i = 0; i < letterUIs.size(); i++) {
    LetterUI* letter = letterUIs[i];
    bool selected = std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter) != selectedLetterUIs.end();
    bool deselectable = CanDeselect(letter);
    // Selected letters that cannot be undone are passed over, so resting on the newest letter or
    // crossing an older one changes nothing.
    if (selected && !deselectable) continue;
    if (Vec2::Distance(p, letter->RectT().anchoredPosition()) > threshold) continue;
    if (deselectable) {
      // Marks this touch as used, so that its release does not undo or repeat the change.
      if (tapTyping) canDeselect = false;
      // Letting go of the only letter goes through a submit, so listeners do receive the
      // one-letter word.
      if (selectedLetterUIs.size() == 1)
        SubmitWordAndReset();
      else
        RemoveSelectedLetter(selectedLetterUIs.back());
      // Stops here because the selection has changed and a further match could undo another letter
      // in the same pass.
      break;
    }
    if (!selected) {
      if (tapTyping) canDeselect = false;
      AddSelectedLetter(letter);
    }
  }
  if (notificationArrow) notificationArrow->SetActive(tapTyping && selectedLetterUIs.size() > 2);
}

// ---- Selection ----

void LetterWheel::SetSelectedLook(LetterUI* letter, bool selected) {
  if (letter->letterText) letter->letterText->SetColor(selected ? selectedTextColor : normalTextColor);
  if (letter->selectedIndicator) letter->selectedIndicator->gameObject()->SetActive(selected);
}

void LetterWheel::AddSelectedLetter(LetterUI* letter) {
  selectedLetterUIs.push_back(letter);
  SetSelectedLook(letter, true);
  UpdateLine();
  OnSelectedLettersUpdated.Raise(GetSelectedWord());
  if (selectedLetterUIs.size() >= 2) hasSelectedTwo = true;
  // The sound id follows the letter's place in the word: the third letter plays "lttr3", and
  // removing it plays "lttr3-rev".
  PlaySound("lttr" + std::to_string(selectedLetterUIs.size()));
}

void LetterWheel::RemoveSelectedLetter(LetterUI* letter) {
  auto it = std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter);
  if (it == selectedLetterUIs.end()) return;
  // The place is worked out before the erase, which invalidates the iterator.
  PlaySound("lttr" + std::to_string(int(it - selectedLetterUIs.begin()) + 1) + "-rev");
  selectedLetterUIs.erase(it);
  SetSelectedLook(letter, false);
  if (letter->selectedParticles) letter->selectedParticles->SetActive(false);
  UpdateLine();
  OnSelectedLettersUpdated.Raise(GetSelectedWord());
}

// Does not raise OnSelectedLettersUpdated, so Setup resets the displayed word itself.
void LetterWheel::ClearSelectedLetters() {
  for (auto* letter : selectedLetterUIs) SetSelectedLook(letter, false);
  // A word that grew to two letters and was taken back to one ends with the reverse sound; a
  // single letter that never had a second is cleared without it.
  if (selectedLetterUIs.size() == 1 && hasSelectedTwo) PlaySound("lttr1-rev");
  if (!selectedLetterUIs.empty() && selectedLetterUIs.back()->selectedParticles)
    selectedLetterUIs.back()->selectedParticles->SetActive(false);
  selectedLetterUIs.clear();
  hasSelectedTwo = false;
  if (notificationArrow) notificationArrow->SetActive(false);
  // With nothing selected this passes an empty point list and so removes the line.
  UpdateLine();
}

// ---- The line ----

void LetterWheel::CollectLinePoints(std::vector<Vec2>& out) {
  out.clear();
  for (size_t i = 0; i < selectedLetterUIs.size(); i++) {
    LetterUI* letter = selectedLetterUIs[i];
    out.push_back(letter->RectT().anchoredPosition());
    // Collecting the points also moves the particles, so every redraw leaves them on the newest
    // letter alone.
    if (letter->selectedParticles) letter->selectedParticles->SetActive(i + 1 == selectedLetterUIs.size());
  }
}

namespace {
// Wheel points (relative to its centre) into the line's own local space.
void ToLineSpace(const Platform::RectTransform& wheelRect, const Platform::RectTransform& lineRect,
                 std::vector<Vec2>& points) {
  // Goes from wheel to world to line space, so the line object may sit elsewhere in the hierarchy
  // or have another scale. Adding the centre turns centre-relative points into the wheel's local
  // ones.
  Platform::Affine2D toWorld = wheelRect.WorldMatrix();
  Platform::Affine2D toLine = lineRect.WorldMatrix().Inverse() * toWorld;
  Vec2 centre = wheelRect.LocalRect().Center();
  for (auto& p : points) p = toLine.Apply(p + centre);
}
}  // namespace

void LetterWheel::DrawLine() {
  if (!uiLine) return;
  // Converts linePoints_ in place, so the points must be collected afresh before each call; a
  // second call would transform them twice.
  ToLineSpace(RectT(), uiLine->rectTransform(), linePoints_);
  uiLine->SetPoints(linePoints_);
}

void LetterWheel::UpdateLine() {
  CollectLinePoints(linePoints_);
  DrawLine();
}

void LetterWheel::UpdateLine(Vec2 p) {
  CollectLinePoints(linePoints_);
  // The finger's position is added only once it is farther from the last letter than the selection
  // threshold, which avoids a stub inside that letter.
  if (!linePoints_.empty() && Vec2::Distance(p, linePoints_.back()) > curScaleInfo.selectionThreshold)
    linePoints_.push_back(p);
  DrawLine();
  if (auto* gc = GameController::Instance()) gc->_inactiveTime = 0;
}

// ---- Keyboard ----

bool LetterWheel::KeyboardBlocked() const {
  // Zero touches passes the multi-touch test, leaving the controller's levelActive check.
  if (InputBlocked(0) || isAnimatingLetters) return true;
  auto* popups = Fernwick::PopupManager::Instance();
  // A popup that holds the wheel itself (the first level's lesson) is played through.
  return popups && popups->ArePopupsActive() &&
         gameObject()->GetComponentInParent<Fernwick::Popup>() != popups->activePopups.back();
}

// Takes the first unselected letter that matches, ignoring case. In a wheel with two Es, the
// second press of E selects the other one, and a third returns false.
bool LetterWheel::TypeLetter(const std::string& label) {
  if (KeyboardBlocked()) return false;
  for (auto* letter : letterUIs) {
    if (!letter->letterText || !SameLetter(letter->letterText->text(), label)) continue;
    if (std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter) != selectedLetterUIs.end()) continue;
    state = State::Selecting;
    AddSelectedLetter(letter);
    if (auto* gc = GameController::Instance()) gc->OnInteractWithLetterWheel();
    return true;
  }
  return false;
}

void LetterWheel::RemoveLastTypedLetter() {
  if (KeyboardBlocked() || selectedLetterUIs.empty()) return;
  RemoveSelectedLetter(selectedLetterUIs.back());
  if (selectedLetterUIs.empty()) {
    // With the last letter gone the wheel is as before typing, so a following shuffle has no word
    // to submit.
    state = State::Idle;
    hasSelectedTwo = false;
  }
}

void LetterWheel::SubmitTyped() {
  if (KeyboardBlocked()) return;
  SubmitWordAndReset();
}

void LetterWheel::OnText(const std::string& text) {
  // Works byte by byte. The cast matters because std::isalpha is undefined for negative char
  // values.
  for (char ch : text)
    if (std::isalpha(static_cast<unsigned char>(ch))) TypeLetter(std::string(1, ch));
}

void LetterWheel::OnKey(const std::string& key) {
  // Return and space press the control the keyboard has focused, when it shows one.
  if (auto* focus = Platform::KeyboardFocus::instance; focus && focus->TakesKey(key)) return;
  // Space is checked against KeyboardBlocked here because Scramble itself does not look at popups
  // or levelActive; the other two keys are checked in the methods they call.
  if (key == "BackSpace")
    RemoveLastTypedLetter();
  else if (key == "Return" || key == "KP_Enter")
    SubmitTyped();
  else if (key == "space" && !KeyboardBlocked())
    Scramble();
}

}  // namespace Tessary
