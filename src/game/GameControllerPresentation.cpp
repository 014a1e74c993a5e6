// What the player sees around a level: the boards' and wheel's notices, the utility buttons'
// states, the sequence that clears the board before the level complete popup, what brings it
// back afterwards, and a finished board left on screen.
#include "board/LetterWheel.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/DailyPuzzle.h"
#include "game/ExtraWords.h"
#include "game/GameController.h"
#include "platform/Clock.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"
#include "shell/LevelCompletePopup.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/UIController.h"

namespace Tessary {

using Platform::FadeGroup;
using Platform::GameObject;

namespace {

constexpr float kRevealSeconds = 0.25f;

FadeGroup* GroupOf(GameObject* object) { return object ? object->GetOrAddComponent<FadeGroup>() : nullptr; }

// The fade groups of the board's cells that show something, in scene order.
std::vector<FadeGroup*> CellGroups(GameObject* grid) {
  std::vector<FadeGroup*> groups;
  if (!grid) return groups;
  std::vector<WordBoardCell*> cells;
  grid->GetComponentsInChildren<WordBoardCell>(cells, false);
  for (auto* cell : cells)
    if (cell->gameObject()->childCount() > 0) groups.push_back(GroupOf(cell->gameObject()));
  return groups;
}

// The board's cells, fresh or recycled, come in together once `delay` has passed.
void FadeInCells(Platform::TweenService& tweens, GameObject* grid, float delay) {
  for (FadeGroup* group : CellGroups(grid)) {
    group->alpha = 0;
    tweens.Alpha(group, 1, kRevealSeconds).SetDelay(delay);
  }
}

// Clickability goes through a fade group: with interactable off no button below it works.
void SetClickable(GameObject* object, bool clickable) {
  if (FadeGroup* group = GroupOf(object)) group->interactable = clickable;
}

}  // namespace

void GameController::SubscribeToBoardsAndWheel() {
  if (wordBoardGrid) {
    wordBoardGrid->Initialize();
    wordBoardGrid->OnWordBoardCellClicked.Add([this](int row, int col) { OnWordGridCellClicked(row, col); });
  }
  if (wordBoardList) {
    wordBoardList->Initialize();
    wordBoardList->OnWordBoardCellClicked.Add([this](int row, int col) { OnWordGridCellClicked(row, col); });
  }
  if (letterWheel) {
    letterWheel->Initialize();
    letterWheel->OnWordSelected.Add([this](const std::string& word) { OnWordSelected(word); });
    letterWheel->OnSelectedLettersUpdated.Add(
        [this](const std::string& letters) { OnSelectedLettersUpdated(letters); });
  }
}

void GameController::ShowButtonsForLevel(int gameLevelNumber) {
  for (auto& requirement : buttonRequirements)
    if (requirement.button) requirement.button->SetActive(gameLevelNumber >= requirement.minLevel);
}

void GameController::SetLevelButtonsClickable(bool clickable) {
  for (auto& requirement : buttonRequirements) SetClickable(requirement.button, clickable);
  if (extraWords) SetClickable(extraWords->gameObject(), clickable);
  auto* ui = UIController::Instance();
  if (ui && ui->gameFadeContainer) {
    SetClickable(ui->gameFadeContainer, clickable);
    if (clickable) GroupOf(ui->gameFadeContainer)->alpha = 1;
  }
}

Platform::Routine GameController::ShowLevelCompletePopup(Fernwick::PopupData popupInData) {
  auto& tweens = gameObject()->scene().Service<Platform::TweenService>();
  bool lastLevel = false;
  if (popupInData.size() == 11)
    if (const bool* last = std::any_cast<bool>(&popupInData[10])) lastLevel = *last;
  if (currentActiveLevel_ && currentActiveLevel_->levelData && DailyPuzzle::IsDailyPuzzle(*currentActiveLevel_))
    DailyPuzzle::MarkSolved(*currentActiveLevel_->levelData, Platform::Clock::Now());
  co_await Platform::Wait(0.5f);

  // A short pulse of the whole board.
  if (grid) tweens.Scale(grid, {1.05f, 1.05f, 1}, 0.15f).SetLoopPingPong(1);
  co_await Platform::Wait(0.3f);

  // Clear the board and the controls away, one after another. They stay away while the popup
  // shows; what comes next brings them back (RevealLevelControls, ShowFinishedBoard).
  levelControlsCleared_ = true;
  float d = 0;
  for (FadeGroup* group : CellGroups(grid)) {
    d += Platform::Random::Range(0.03f, 0.05f);
    // Each cell fades over the running total, so the board empties from its first cell on.
    tweens.Alpha(group, 0, d);
  }
  for (auto& requirement : buttonRequirements) {
    float t = Platform::Random::Range(0.06f, 0.1f);
    if (GameObject* button = requirement.button) {
      const auto& rect = button->rect();
      float upY = rect.anchoredPosition().y + rect.Size().y / 2;
      tweens.Size(button, {0, 0}, t).SetDelay(d).SetLoopPingPong(1);
      tweens.MoveLocalY(button, upY, t).SetDelay(d).SetLoopPingPong(1);
      // The icon does not shrink with its disc: it goes as its disc starts to shrink.
      if (button->childCount() > 0) {
        auto* child = GroupOf(button->child(0));
        tweens.Alpha(child, 0, 0.05f).SetDelay(d);
        tweens.DelayedCall(
            d + t,
            [weak = child->WeakAs<FadeGroup>()] {
              if (auto* g = weak.Get()) g->alpha = 1;
            },
            button);
      }
      tweens.Alpha(GroupOf(button), 0, t).SetDelay(d);
    }
    d += t;
  }
  // The counter fades itself; it stays away until the next level sets its count.
  if (extraWords) extraWords->HideCounter();
  if (auto* ui = UIController::Instance(); ui && ui->gameFadeContainer)
    tweens.Alpha(GroupOf(ui->gameFadeContainer), 0, 0.05f);
  float t = Platform::Random::Range(0.03f, 0.05f);
  if (letterWheelContainer) {
    GameObject* wheel = letterWheelContainer->gameObject();
    const auto& rect = wheel->rect();
    float upY = rect.anchoredPosition().y + rect.Size().y / 2;
    tweens.Scale(wheel, {0, 0, 1}, t).SetDelay(d).SetLoopPingPong(1);
    tweens.MoveLocalY(wheel, upY, t).SetDelay(d).SetLoopPingPong(1);
    tweens.Alpha(letterWheelContainer, 0, t).SetDelay(d);
  }
  co_await Platform::Wait(d + t);

  if (auto* popups = Fernwick::PopupManager::Instance())
    popups->Show("level_complete", std::move(popupInData),
                 [this, lastLevel](bool cancelled, const std::optional<Fernwick::PopupData>& outData) {
                   AnswerLevelComplete(cancelled, outData, lastLevel);
                 });
}

void GameController::AnswerLevelComplete(bool cancelled, const std::optional<Fernwick::PopupData>& outData,
                                         bool lastLevel) {
  bool single = outData && !cancelled && outData->size() == 1;
  const std::string* action = single ? std::any_cast<std::string>(&outData->front()) : nullptr;
  bool daily = currentActiveLevel_ && DailyPuzzle::IsDailyPuzzle(*currentActiveLevel_);
  // The daily puzzle is opened from the home screen, and its popup's "HOME" goes there.
  if (daily && !single) {
    if (auto* screens = Fernwick::ScreenManager::Instance()) screens->Home();
    return;
  }
  OnLevelCompletePopupClosed(cancelled, outData);
  if (action && *action == LevelCompletePopup::BackAction) ShowFinishedBoard(lastLevel);
}

void GameController::PlayOnFromFinishedBoard() {
  if (levelActive) return;
  if (finishedBoardIsLast_)
    AnswerLevelComplete(false, std::nullopt, true);
  else
    AnswerLevelComplete(false, Fernwick::PopupData{std::string(LevelCompletePopup::PlayNextAction)}, false);
}

float GameController::LevelCompletePopupFadeTime() const {
  auto* popups = Fernwick::PopupManager::Instance();
  auto* popup = popups ? popups->GetPopupById("level_complete") : nullptr;
  return popup && popup->gameObject()->activeSelf() ? popup->animDuration : 0.0f;
}

void GameController::RevealLevelControls() {
  if (!levelControlsCleared_) return;
  levelControlsCleared_ = false;
  auto& tweens = gameObject()->scene().Service<Platform::TweenService>();
  float delay = LevelCompletePopupFadeTime();
  FadeInCells(tweens, grid, delay);
  for (auto& requirement : buttonRequirements)
    if (requirement.button && !(extraWords && requirement.button == extraWords->gameObject()))
      tweens.Alpha(GroupOf(requirement.button), 1, kRevealSeconds).SetDelay(delay);
  if (letterWheelContainer) tweens.Alpha(letterWheelContainer, 1, kRevealSeconds).SetDelay(delay);
}

void GameController::ShowFinishedBoard(bool lastLevel) {
  finishedBoardIsLast_ = lastLevel;
  FadeInCells(gameObject()->scene().Service<Platform::TweenService>(), grid, LevelCompletePopupFadeTime());
  int number =
      currentActiveLevel_ && currentActiveLevel_->levelData ? currentActiveLevel_->levelData->GameLevelNumber : 0;
  if (auto* ui = UIController::Instance())
    ui->ShowFinishedBoard(lastLevel ? "HOME" : "LEVEL " + std::to_string(number + 1));
}

void GameController::ShowSolvedDailyPuzzle(PackInfo& pack, CategoryInfo& category,
                                           const std::shared_ptr<LevelData>& level) {
  if (!level || !level->IsReadable()) return;
  auto active = std::make_shared<ActiveLevel>();
  active->packInfo = &pack;
  active->categoryInfo = &category;
  active->levelData = level;
  // A record to draw from, every word found; the stored one stays as completion left it.
  active->levelSaveData = std::make_shared<LevelSaveData>(*level);
  active->levelSaveData->completed = true;
  for (const WordData& word : level->Words()) {
    active->levelSaveData->foundWords.push_back(word.Word);
    if (level->LevelType() == LevelData::Type::Grid) PlaceWordOnCharacterGrid(*active, word);
  }
  currentActiveLevel_ = active;
  levelActive = false;
  SetUpBoardsAndWheel(*active);
  ShowButtonsForLevel(level->GameLevelNumber);
  SetLevelButtonsClickable(false);
  // Nothing to play: the wheel and the utilities stay away.
  levelControlsCleared_ = true;
  for (auto& requirement : buttonRequirements)
    if (requirement.button && !(extraWords && requirement.button == extraWords->gameObject()))
      GroupOf(requirement.button)->alpha = 0;
  if (letterWheelContainer) letterWheelContainer->alpha = 0;
  if (extraWords) extraWords->HideCounter();
  if (auto* ui = UIController::Instance()) ui->OnNewLevelStarted();
  ShowFinishedBoard(true);
}

}  // namespace Tessary
