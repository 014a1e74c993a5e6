// Word checking, the board bookkeeping and level completion.
#include <cmath>

#include "board/SelectedLetters.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/ExtraWords.h"
#include "game/GameController.h"
#include "game/Saturating.h"
#include "platform/Log.h"
#include "services/WordDefinitionManager.h"
#include "shell/FirstLevelTutorial.h"
#include "shell/ScreenManager.h"
#include "support/BlockedWords.h"

namespace Tessary {

// A null word list turns extra words off. The lookup uses the lower-cased text, so an entry in
// allWords matches only if it is lower case itself.
bool GameController::IsValidExtraWord(const std::string& word) const {
  if (!allWords || word.size() < 3) return false;
  std::string lower = ToLower(word);
  return allWords->count(lower) && !IsBlockedWord(lower, badWords);  // inflections of a blocked word too
}

// Sorts a swiped word into one outcome, and the order of the tests matters: already found, target
// word, extra word, too short, wrong. Each branch returns, so a word gets one reaction. Just the
// last one raises _failCount.
void GameController::OnWordSelected(const std::string& word) {
  // Copying the pointer keeps this call on one level, even if the member is reassigned while the
  // word is handled.
  auto levelPtr = currentActiveLevel_;
  if (!levelPtr) return;
  ActiveLevel& level = *levelPtr;
  const LevelData& data = *level.levelData;
  // Looked up before the found test, because the already-found branch needs it to tell a board
  // word from an extra word.
  const WordData* target = data.GetLevelWordData(word);
  bool isGrid = data.LevelType() == LevelData::Type::Grid;

  // foundWords holds target and extra words alike, so this test must come first. Otherwise a
  // repeated extra word would raise the extra count, and its payout, again.
  if (level.levelSaveData->HasFoundWord(word)) {
    if (selectedLetters) selectedLetters->SetAlreadyFound();
    SearchResult verdict;
    if (target) {
      if (isGrid && wordBoardGrid) {
        wordBoardGrid->ShakeWord(*target);
        wordBoardGrid->WhiteOutWord(*target);
      } else if (!isGrid && wordBoardList) {
        wordBoardList->ShakeWord(*target);
        wordBoardList->WhiteOutWord(*target);
      }
      verdict = SearchResult::AlreadyFound;
    } else {
      if (extraWords) extraWords->Shake();
      verdict = SearchResult::AlreadyFoundExtra;
    }
    WordSelectedAnalytics(word, verdict);
    PlaySound("word-already-found");
    return;
  }

  if (target) {
    // This may finish the level and reset the save record, so code after it can't expect the word
    // in foundWords. The target itself lives in the level data and is still valid.
    FoundWord(level, *target);
    if (selectedLetters) selectedLetters->SetCorrect(*target);
    _failCount = 0;
    PlaySound("word-correct");
    WordSelectedAnalytics(word, SearchResult::Found);
    if (auto* tutorial = FirstLevelTutorial::instance; tutorial && tutorial->isOpen) {
      if (word == tutorial->firstWord)
        tutorial->FirstWordFound();
      else if (word == tutorial->secondWord)
        tutorial->SecondWordFound();
    }
    return;
  }

  // Target words have returned above, so a word on the board never counts as an extra.
  if (IsValidExtraWord(word)) {
    FoundExtraWord(level, word);
    if (selectedLetters) selectedLetters->SetExtraWord(extraWords ? &extraWords->rectTransform() : nullptr);
    _failCount = 0;
    PlaySound("word-extra");
    WordSelectedAnalytics(word, SearchResult::Extra);
    return;
  }

  // A single letter or an empty selection isn't a guess: no sound, no analytics and no failure. A
  // two-letter word that is no target goes on to count as wrong.
  if (word.size() < 2) {
    if (selectedLetters) selectedLetters->OneLetterSelected();
    return;
  }

  if (selectedLetters) selectedLetters->SetWrong();
  _failCount += 1;
  TryWiggle();
  PlaySound("word-invalid");
  WordSelectedAnalytics(word, SearchResult::Invalid);
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
  if (!selectedLetters) return;
  Platform::Color tile{1, 1, 1, 1};
  if (currentActiveLevel_) tile = currentActiveLevel_->TileColor();
  selectedLetters->SetSelectedLetters(letters, tile);
}

void GameController::ResetSelectedText() {
  if (selectedLetters) selectedLetters->ResetText();
}

// The order carries the logic. Recording the word first stops the crossing check from reporting it
// again, and placing its letters lets that check see crossing words they complete. CompleteLevel
// clears the record, so it has to come last.
void GameController::FoundWord(ActiveLevel& level, const WordData& word) {
  level.levelSaveData->foundWords.push_back(word.Word);
  if (level.levelData->LevelType() == LevelData::Type::Grid) {
    PlaceWordOnCharacterGrid(level, word);
    ShowWordsOnBoard(level, CheckForFoundWords(level, word));
  }
  ShowWordOnBoard(level, word);
  if (IsBoardComplete(level)) CompleteLevel(level);
}

// The word goes into foundWords to block repeats, while the counter is what CompleteLevel pays
// out. IsBoardComplete looks up target words, so an extra word doesn't bring completion closer.
void GameController::FoundExtraWord(ActiveLevel& level, const std::string& word) {
  auto& saved = *level.levelSaveData;
  saved.extraWords += 1;
  saved.foundWords.push_back(word);
  if (extraWords) extraWords->SetNumExtraWordsFound(saved.extraWords);
  if (WordDefinitionManager::instance) WordDefinitionManager::instance->CacheBonusWord(word);
}

// An index outside the word, or a cell outside the grid, is skipped silently. The letter is stored
// in the case the level file uses.
void GameController::PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& word, int letterIndex) {
  if (letterIndex < 0 || letterIndex >= word.Length()) return;
  if (char* cell = level.levelSaveData->CellAt(word.RowOf(letterIndex), word.ColOf(letterIndex)))
    *cell = word.Word[letterIndex];
}

void GameController::PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& word) {
  for (int i = 0; i < word.Length(); ++i) PlaceLetterOnCharacterGrid(level, word, i);
}

// More than a test: on success it also records the word, so the caller has to show it. For a
// three-letter word with two letters placed, the third cell still holds kEmptyCell and the result
// is false.
bool GameController::CheckIsFoundWord(ActiveLevel& level, const WordData& word) {
  // A word is recorded once: revealing letters of a found word again finds nothing new.
  if (level.levelSaveData->HasFoundWord(word.Word)) return false;
  for (int i = 0; i < word.Length(); ++i) {
    char* cell = level.levelSaveData->CellAt(word.RowOf(i), word.ColOf(i));
    // A cell outside the grid can never be filled, so such a word only completes by being found.
    if (!cell || *cell == LevelSaveData::kEmptyCell) return false;
  }
  level.levelSaveData->foundWords.push_back(word.Word);
  return true;
}

// Looks at each cell of the placed word for a word in the other direction and collects those now
// full. Each hit is recorded at once, so a word met at two cells is returned once. The pointers
// refer to the level's own word list and mustn't outlive it.
std::vector<const WordData*> GameController::CheckForFoundWords(ActiveLevel& level, const WordData& word) {
  std::vector<const WordData*> found;
  for (int i = 0; i < word.Length(); ++i) {
    const WordData* crossing = level.levelData->GetLevelWordData(!word.IsVerticalOnBoard, word.RowOf(i), word.ColOf(i));
    if (crossing && !level.levelSaveData->HasFoundWord(crossing->Word) && CheckIsFoundWord(level, *crossing))
      found.push_back(crossing);
  }
  return found;
}

void GameController::ShowWordOnBoard(ActiveLevel& level, const WordData& word) {
  if (level.levelData->LevelType() == LevelData::Type::Grid) {
    if (wordBoardGrid) wordBoardGrid->ShowWord(word);
  } else if (wordBoardList) {
    wordBoardList->ShowWord(word);
  }
}

void GameController::ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& words) {
  for (const WordData* w : words) ShowWordOnBoard(level, *w);
}

// An empty word list counts as complete.
bool GameController::IsBoardComplete(const ActiveLevel& level) const {
  for (const auto& w : level.levelData->Words())
    if (!level.levelSaveData->HasFoundWord(w.Word)) return false;
  return true;
}

// With 5 letters, level 6 has root 2.45, rounded to 2, and gives 5 * 2 * 10 = 100. Level 7 has
// root 2.65, rounded to 3, and gives 150, as do the levels up to 12.
int GameController::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
  // The root is rounded first: points grow in steps, not with every level.
  int r = int(std::lround(std::sqrt(float(level.levelData->GameLevelNumber))));
  return int(level.levelData->Letters().size()) * r * 10;
}

// Closes play, updates the record, pays the rewards and starts the popup. The before and after
// amounts are captured along the way, since the balances have already changed when the popup
// receives them.
void GameController::CompleteLevel(ActiveLevel& level) {
  const LevelData& data = *level.levelData;
  Platform::Log::Info("[GameController] Level " + std::to_string(data.GameLevelNumber) + " complete");
  levelActive = false;
  EndSelectionModes();
  StopHintNudge();
  SetLevelButtonsClickable(false);
  auto& saved = *level.levelSaveData;
  // Both values must be read here: the flag is set a few lines below, and Reset zeroes the extra
  // word count.
  bool wasCompleted = saved.completed;
  int extra = saved.extraWords;
  // The daily puzzles sit after the last regular level; letting them raise the progression
  // would unlock the whole catalogue.
  bool regularLevel = level.packInfo && !level.packInfo->packName.empty();
  // The maximum keeps a replay from lowering progress: with 40 reached, finishing level 12 again
  // leaves 40.
  if (regularLevel) lastCompletedLevelNumber_ = std::max(lastCompletedLevelNumber_, data.GameLevelNumber);
  saved.completed = true;
  // Leaves a fresh board for a replay. The completed flag survives, which is how the next finish
  // is recognised as a repeat.
  saved.Reset(data);
  int pointsBefore = gamePoints_;
  int points = 0, categoryCoins = 0, categoryBefore = 0, categoryAfter = 0, extraBefore = 0, extraAfter = 0;
  // A replay pays nothing, so the amounts stay 0 and the extra words found in it are dropped.
  if (wasCompleted) {
    extra = 0;
  } else {
    points = CalculateGamePointsAwardedForLevel(level);
    gamePoints_ = SaturatingAdd(gamePoints_, points);
    // Category coins are added before extra word coins, so the two ranges join up. If the category
    // adds 25 to 100 and the extras add 3, the popup gets 100 to 125, then 125 to 128.
    if (level.categoryInfo && IsCategoryCompleted(*level.categoryInfo)) {
      categoryCoins = level.categoryInfo->coinsAwarded;
      categoryBefore = coins_;
      coins_ = SaturatingAdd(coins_, Times(categoryCoins, settings_.coinsMultiplier));
      categoryAfter = coins_;
    }
    if (extra >= 1) {
      extraBefore = coins_;
      coins_ = SaturatingAdd(coins_, Times(extra, settings_.coinsMultiplier));
      extraAfter = coins_;
    } else {
      // A loaded record can hold a negative count; the popup then gets 0.
      extra = 0;
    }
  }
  bool isLast = IsLastLevel(data);
  // The values are passed by position, with the level at index 0, which is replaced below when
  // needed. Changing the order means changing the reader too.
  Fernwick::PopupData popupInData{currentActiveLevel_, wasCompleted,   pointsBefore,  points,
                                  categoryCoins,       categoryBefore, categoryAfter, extra,
                                  extraBefore,         extraAfter,     isLast};
  // The popup names the level it celebrates; hand it the record that was completed.
  if (!currentActiveLevel_ || currentActiveLevel_.get() != &level)
    popupInData[0] = std::make_shared<ActiveLevel>(level);
  PlaySound("level-completed");
  StartRoutine(ShowLevelCompletePopup(std::move(popupInData)));
  SetNextLevelIndices();
}

// A result is accepted only if it holds exactly one value; anything else, or a cancel, goes back a
// screen.
void GameController::OnLevelCompletePopupClosed(bool cancelled, const std::optional<Fernwick::PopupData>& outData) {
  if (!outData || cancelled || outData->size() != 1) {
    if (auto* screens = Fernwick::ScreenManager::Instance()) screens->Back();
    return;
  }
  // The pointer form of any_cast gives null for another type instead of throwing. The value must
  // be a std::string; a plain char pointer wouldn't match.
  const auto* action = std::any_cast<std::string>(&outData->front());
  if (action && *action == "play_next" && currentActiveLevel_) PlayNextLevel(*currentActiveLevel_);
}

}  // namespace Tessary
