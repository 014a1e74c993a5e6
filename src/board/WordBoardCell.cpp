#include "board/WordBoardCell.h"

#include <string>
#include <vector>

#include "game/ActiveLevel.h"
#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "services/WordDefinitionManager.h"

namespace Tessary {

void WordBoardCell::SetState(State state) {
  state_ = state;
  if (letterBackground) letterBackground->gameObject()->SetActive(state == State::Found);
  if (letterText) letterText->SetColor(LetterColor(state));
  if ((state == State::Hint || state == State::Found) && hasCoin_ && coinObject) coinObject->SetActive(false);
}

Platform::Color WordBoardCell::LetterColor(State state) const {
  Platform::Color c = state == State::Found ? foundTextColor : normalTextColor;
  return c.WithAlpha(state == State::Blank ? 0.0f : 1.0f);
}

namespace {

// The found words of the current level that pass through this cell. On a grid they are the
// found words whose span covers (row, col); on a list the cell's row is the word's index.
std::vector<std::string> FoundWordsThrough(int row, int col) {
  std::vector<std::string> words;
  auto* gc = GameController::Instance();
  if (!gc || !gc->CurrentActiveLevel()) return words;
  const ActiveLevel& level = *gc->CurrentActiveLevel();
  if (!level.levelData || !level.levelSaveData) return words;
  const auto& all = level.levelData->Words();
  if (level.levelData->LevelType() == LevelDataType::List) {
    if (row >= 0 && row < int(all.size()) && level.levelSaveData->HasFoundWord(all[row].Word))
      words.push_back(all[row].Word);
    return words;
  }
  for (const auto& w : all)
    if (w.Covers(row, col) && level.levelSaveData->HasFoundWord(w.Word)) words.push_back(w.Word);
  return words;
}

// The definitions service shows the popup for the one or two words through the cell.
void AskForDefinitions(const std::vector<std::string>& words) {
  if (auto* definitions = WordDefinitionManager::instance) definitions->Ping(words);
}

}  // namespace

void WordBoardCell::OnClick() {
  if (state_ == State::Found) {
    std::vector<std::string> words = FoundWordsThrough(row_, col_);
    if (!words.empty()) AskForDefinitions(words);
  }
  if (OnCellClicked) OnCellClicked(row_, col_);
}

}  // namespace Tessary
