// What the player sees around a level: the boards' and wheel's notices, the utility buttons'
// states, and the sequence that clears the board before the level complete popup.
#include "board/LetterWheel.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/ExtraWords.h"
#include "game/GameController.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TweenService.h"
#include "shell/PopupManager.h"
#include "shell/UIController.h"

namespace Tessary {

using Platform::FadeGroup;
using Platform::GameObject;

namespace {

FadeGroup* GroupOf(GameObject* object) { return object ? object->GetOrAddComponent<FadeGroup>() : nullptr; }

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
    letterWheel->OnSelectedLettersUpdated.Add([this](const std::string& letters) { OnSelectedLettersUpdated(letters); });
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
  co_await Platform::Wait(0.5f);

  // A short pulse of the whole board.
  if (grid) tweens.Scale(grid, {1.05f, 1.05f, 1}, 0.15f).SetLoopPingPong(1);
  co_await Platform::Wait(0.3f);

  // Clear the board and the controls away, one after another. Cells are kept by weak handle:
  // the board may recycle them before the restore below.
  std::vector<Platform::Weak<FadeGroup>> cellGroups;
  float d = 0;
  if (grid) {
    std::vector<WordBoardCell*> cells;
    grid->GetComponentsInChildren<WordBoardCell>(cells, false);
    for (auto* cell : cells) {
      if (cell->gameObject()->childCount() == 0) continue;
      d += Platform::Random::Range(0.03f, 0.05f);
      auto* group = GroupOf(cell->gameObject());
      cellGroups.push_back(group->WeakAs<FadeGroup>());
      // Each cell fades over the running total, so the board empties from its first cell on.
      tweens.Alpha(group, 0, d);
    }
  }
  std::vector<Platform::Weak<FadeGroup>> buttonGroups;
  for (auto& requirement : buttonRequirements) {
    float t = Platform::Random::Range(0.06f, 0.1f);
    if (GameObject* button = requirement.button) {
      const auto& rect = button->rect();
      float upY = rect.anchoredPosition().y + rect.Size().y / 2;
      tweens.Size(button, {0, 0}, t).SetDelay(d).SetLoopPingPong(1);
      tweens.MoveLocalY(button, upY, t).SetDelay(d).SetLoopPingPong(1);
      if (button->childCount() > 0) {
        auto* child = GroupOf(button->child(0));
        tweens.Alpha(child, 0, 0.05f);
        tweens.DelayedCall(d + t, [weak = child->WeakAs<FadeGroup>()] {
          if (auto* g = weak.Get()) g->alpha = 1;
        }, button);
      }
      auto* group = GroupOf(button);
      buttonGroups.push_back(group->WeakAs<FadeGroup>());
      tweens.Alpha(group, 0, t).SetDelay(d);
    }
    d += t;
  }
  if (extraWords) tweens.Alpha(GroupOf(extraWords->gameObject()), 0, 0.05f);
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
                 [this](bool cancelled, const std::optional<Fernwick::PopupData>& outData) {
                   OnLevelCompletePopupClosed(cancelled, outData);
                 });
  co_await Platform::Wait(1.0f);

  // Behind the popup the board comes back for the next level (the popup covers it).
  for (auto& group : cellGroups)
    if (auto* g = group.Get()) g->alpha = 1;
  for (auto& group : buttonGroups)
    if (auto* g = group.Get()) g->alpha = 1;
  if (letterWheelContainer) letterWheelContainer->alpha = 1;
}

}  // namespace Tessary
