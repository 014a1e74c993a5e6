/*
 * Runs a two-word lesson on the letter wheel. OnShowing records and lifts the wheel and board,
 * tints the second word's tiles and starts TweenToPoint(0), which keeps scheduling its own next
 * step from letter to letter. word_ holds the word being traced; FirstWordFound switches it, and
 * SecondWordFound restores hierarchy and colours, stores the completion flag and hides the popup.
 * OnHiding calls both of these, so isOpen and finished_ decide whether there is still anything to
 * end.
 */
#include "shell/FirstLevelTutorial.h"

#include <algorithm>

#include "board/FernwickUILine.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "game/GameController.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/Analytics.h"

namespace {
constexpr float kTooltipFade = 0.15f;

bool Contains(const std::vector<Platform::Image*>& list, Platform::Image* image) {
  return std::find(list.begin(), list.end(), image) != list.end();
}

// Without a running game, board or level data the result is empty, and tinting it later does
// nothing.
std::vector<Platform::Image*> TilesOf(const std::string& word) {
  std::vector<Platform::Image*> tiles;
  auto* gc = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (!gc || !gc->wordBoardGrid || !gc->CurrentActiveLevel() || !gc->CurrentActiveLevel()->levelData) return tiles;
  const Tessary::WordData* data = gc->CurrentActiveLevel()->levelData->GetLevelWordData(word);
  if (!data) {
    Platform::Log::Warning("[FirstLevelTutorial] The level has no word " + word + " to teach");
    return tiles;
  }
  // A cell's empty face (or, without one, its own image) is tinted; the found tile above it keeps
  // the pack's colour.
  for (auto* cell : gc->wordBoardGrid->GetWordGridCells(*data)) {
    if (!cell) continue;
    auto* image = cell->blankFace ? cell->blankFace : cell->gameObject()->GetComponent<Platform::Image>();
    if (image) tiles.push_back(image);
  }
  return tiles;
}
}  // namespace

void FirstLevelTutorial::Initialize() { TakeInstance(); }

void FirstLevelTutorial::OnDestroy() { ReleaseInstance(); }

void FirstLevelTutorial::FindTiles() {
  _firstTiles = TilesOf(firstWord);
  _secondTiles = TilesOf(secondWord);
}

// Tiles in both lists are skipped. The callers pass the two words' lists against each other, so a
// cell where the words cross is never tinted and keeps its look throughout.
void FirstLevelTutorial::Tint(const std::vector<Platform::Image*>& tiles, const std::vector<Platform::Image*>& except,
                              Platform::Color color) {
  for (auto* tile : tiles)
    if (!Contains(except, tile)) tile->SetColor(color);
}

void FirstLevelTutorial::OnShowing(const std::optional<Fernwick::PopupData>&) {
  TakeInstance();
  CG()->blocksInput = true;
  // The same popup can be shown again; a flag left over from the last showing would make both word
  // handlers return at once.
  finished_ = false;
  FindTiles();
  // Every position is noted before anything moves: moving one shifts the siblings after it.
  lifted_.clear();
  for (auto* lift : {letterWheel, selectedLetters, grid})
    if (lift) lifted_.push_back(RecordHierarchy(lift));
  LiftRecorded(lifted_, goalTransform);
  Tint(_secondTiles, _firstTiles, dimColor);
  // The order matters: the path is raised first and the hand last, so among shared siblings the
  // hand is drawn over its lines.
  if (line) line->gameObject()->SetAsLastSibling();
  if (subLine) subLine->gameObject()->SetAsLastSibling();
  if (pointerContainer) pointerContainer->SetAsLastSibling();
  if (fader) fader->SetAlpha(1);
  if (secondTooltip) secondTooltip->SetActive(false);
  if (firstTooltip) firstTooltip->SetActive(true);
  // Must be set before the first TweenToPoint, which returns while the popup is not open.
  isOpen = true;
  FadeIn();
  word_ = firstWord;
  TweenToPoint(0);
}

// Each letter takes the first label whose whole text equals it, so a doubled letter gives the same
// point twice and a letter without a label is left out.
void FirstLevelTutorial::PointsFor(const std::string& word) {
  points.clear();
  if (!letterWheel) return;
  std::vector<Platform::Text*> labels;
  letterWheel->GetComponentsInChildren(labels);
  for (char c : word) {
    for (auto* label : labels)
      if (label->text() == std::string(1, c)) {
        points.push_back(label->rectTransform().Position() + pointOffset);
        break;
      }
  }
}

Platform::Vec2 FirstLevelTutorial::Tip() const {
  if (pointerPoint) return pointerPoint->rect().Position();
  return pointerContainer ? pointerContainer->rect().Position() : Platform::Vec2{};
}

// Moves the hand to point id, then schedules id + 1. With three points the steps run 0, 1, 2, and
// 3 wraps to 0 through the remainder. Step 0 jumps with no duration, so the glide to the second
// letter follows at once.
void FirstLevelTutorial::TweenToPoint(int id) {
  if (!pointerContainer || !isOpen) return;
  // The letters are looked up afresh for every trace: a shuffle may have moved them.
  if (id == 0) PointsFor(word_);
  if (points.empty()) return;
  id = id % int(points.size());
  auto& tweens = scene().Service<Platform::TweenService>();
  tweens.Cancel(pointerContainer);
  const float duration = id == 0 ? 0.0f : glideSeconds;
  auto self = WeakAs<FirstLevelTutorial>();
  if (id == 0) {
    // The trace starts again: the hand jumps to the first letter, the path restarts there.
    pointerContainer->rect().SetPosition(points[0]);
    pos.assign(1, Tip());
    UpdateLines();
    if (pointer) {
      // A little press, so the jump reads as the finger going down on the letter.
      tweens.Cancel(pointer);
      pointer->rect().SetLocalScale({1, 1, 1});
      tweens.Scale(pointer, {0.86f, 0.86f, 1}, 0.12f).SetEase(Platform::Ease::EaseOutQuad).SetLoopPingPong(1);
    }
    tweenId = 0;
  } else {
    tweenId = tweens.Move(pointerContainer, points[id], duration)
                  .SetEase(Platform::Ease::EaseInOutSine)
                  .SetOnUpdate([self](Platform::Vec2) {
                    if (auto* t = self.Get()) t->UpdateLines();
                  })
                  .Id();
  }
  tweens.DelayedCall(
      duration,
      [self, id] {
        auto* t = self.Get();
        if (!t || !t->isOpen) return;
        // The reached letter goes in before the last entry, which stays the moving fingertip:
        // [tip] becomes [first, tip], then [first, second, tip]. Step 0 has always put one entry
        // there, so end() - 1 is valid.
        t->pos.insert(t->pos.end() - 1, t->Tip());
        t->UpdateLines();
        t->TweenToPoint(id + 1);
      },
      pointerContainer);
}

// Redraws both segments from pos, whose last entry is refreshed to the current fingertip. With two
// entries only line has two ends; from three on subLine joins the second and third. Later entries
// are not drawn.
void FirstLevelTutorial::UpdateLines() {
  if (pos.empty() || !line || !subLine) return;
  pos.back() = Tip();
  auto local = [](Fernwick::UILine* l, Platform::Vec2 world) {
    return l->rectTransform().InverseTransformPoint(world);
  };
  if (pos.size() < 2) {
    line->SetPoints({local(line, pos[0])});
    subLine->SetPoints({local(subLine, pos[0])});
    return;
  }
  line->SetPoints({local(line, pos[0]), local(line, pos[1])});
  if (pos.size() >= 3)
    subLine->SetPoints({local(subLine, pos[1]), local(subLine, pos[2])});
  else
    subLine->SetPoints({local(subLine, pos[0])});
}

void FirstLevelTutorial::StopPointer() {
  if (!pointerContainer) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  tweens.Cancel(pointerContainer);
  if (pointer) tweens.Cancel(pointer);
  tweenId = 0;
}

// Switching word_ makes a repeated call return early, so the swap of tints and the restart of the
// hand happen once.
void FirstLevelTutorial::FirstWordFound() {
  if (!isOpen || finished_ || word_ != firstWord) return;
  if (firstTooltip) firstTooltip->SetActive(false);
  Tint(_firstTiles, _secondTiles, dimColor);
  Tint(_secondTiles, _firstTiles, lightColor);
  word_ = secondWord;
  TweenToPoint(0);
  if (secondTooltip) secondTooltip->SetActive(true);
}

void FirstLevelTutorial::SecondWordFound() {
  if (!isOpen || finished_) return;
  // Set before Hide, because OnHiding calls back into this method and must find the lesson already
  // finished.
  finished_ = true;
  if (firstTooltip) firstTooltip->SetActive(false);
  if (secondTooltip) secondTooltip->SetActive(false);
  StopPointer();
  RestoreHierarchy(lifted_);
  lifted_.clear();
  Tint(_firstTiles, _secondTiles, lightColor);
  Tint(_secondTiles, _firstTiles, lightColor);
  Platform::KeyValueStore::Instance().SetInt("first_level_tutorial", 1);
  Analytics::RecordEvent({"tutorialCompleted", {{"identifier", std::string("firstLevelTutorial")}}});
  Hide(true);
}

void FirstLevelTutorial::OnHiding() {
  Popup::OnHiding();
  // While it fades out the game below is already back in play: its taps must get through.
  CG()->blocksInput = false;
  // However the popup closes, the lesson ends as if both words were found.
  FirstWordFound();
  SecondWordFound();
  // Cleared last: both word handlers do nothing once it is false, and the controls would stay
  // lifted.
  isOpen = false;
}

// Hides the hand and path without cancelling their tweens or resetting the trace.
void FirstLevelTutorial::FadeOut() {
  if (pointerContainer) pointerContainer->SetActive(false);
  if (line) line->gameObject()->SetActive(false);
  if (subLine) subLine->gameObject()->SetActive(false);
  FadeTooltips(0);
}

void FirstLevelTutorial::FadeIn() {
  if (pointerContainer) pointerContainer->SetActive(true);
  if (line) line->gameObject()->SetActive(true);
  if (subLine) subLine->gameObject()->SetActive(true);
  FadeTooltips(1);
}

void FirstLevelTutorial::FadeTooltips(float alpha) {
  if (!fader) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  // A quick press and release would otherwise leave two fades pulling the alpha in opposite
  // directions.
  tweens.Cancel(fader->gameObject());
  tweens.Alpha(fader, alpha, kTooltipFade);
}

void FirstLevelTutorial::ResetTutorial() { Platform::KeyValueStore::Instance().SetInt("first_level_tutorial", 0); }
