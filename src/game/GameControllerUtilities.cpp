// Hints, picks, multi-hints and multi-picks: payment, the choice of letters, the badges and help
// mode. The hint-button nudge is in GameControllerNudge.cpp.
//
// Help tooltips and the utilities tutorial are reached through board/HelpRequests.h (the help
// popup and the tutorial subscribe there), so nothing here needs those classes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/HelpRequests.h"
#include "board/LetterWheel.h"
#include "board/WordBoardCell.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/CoinController.h"
#include "game/GameController.h"
#include "game/Saturating.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"
#include "shell/UIController.h"
#include "support/EventManager.h"

namespace Tessary {

namespace {

using Platform::Ease;

// No means nothing was taken. The other two differ only in what was spent, which the callers pass
// on to UtilityAnalytics.
enum class Paid { No, WithCharge, WithCoins };

void Play(const std::string& id) {
  if (auto* sounds = Fernwick::SoundManager::Instance()) sounds->Play(id);
}

void ShowPopup(const std::string& id) {
  if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show(id);
}

// Only redraws the number it is given, so it must be called after the balance has changed.
void ShowBalance(int coins) {
  if (auto* display = CoinController::Instance()) display->SetCoinsText(coins, false, 0.05f);
}

Platform::Vec3 PositionOf(const Platform::GameObject* obj) { return Platform::Vec3(obj->rect().Position()); }

bool IsList(const ActiveLevel& level) { return level.levelData->LevelType() == LevelDataType::List; }

// A word without hint flags, or an index beyond them, reads as unmarked, so callers need no bounds
// check of their own.
bool IsMarked(ActiveLevel& level, const WordData& word, int index) {
  const std::vector<bool>* used = level.levelSaveData->HintIndicesFor(word.Word);
  return used && index >= 0 && index < int(used->size()) && (*used)[index];
}

// The board letter of a grid cell; anything outside the grid reads as "no cell".
char BoardLetter(ActiveLevel& level, int row, int col) {
  char* cell = level.levelSaveData->CellAt(row, col);
  return cell ? *cell : LevelSaveData::kNoCell;
}

// The board of the level's type, or null when the scene has none.
WordBoard* BoardFor(GameController& gc, const ActiveLevel& level) {
  // Callers must test the result for null; the level's record is still updated then, and only the
  // drawing is skipped.
  if (IsList(level)) return gc.wordBoardList;
  return gc.wordBoardGrid;
}

// Scales a cell's parent and back once (the hint and pick effects).
void PulseParent(WordBoardCell* cell, float scale, float duration) {
  // The scale is put on the parent object, so a cell without a parent gets no effect.
  if (!cell || !cell->gameObject()->parent()) return;
  Platform::GameObject* parent = cell->gameObject()->parent();
  auto& tweens = parent->scene().Service<Platform::TweenService>();
  tweens.Scale(parent, {scale, scale, scale}, duration).SetEase(Ease::EaseInSine).SetLoopPingPong(1);
}

}  // namespace

// ---- Payment and the common start of the buttons ----

namespace {

// The common start of every utility button: false when the press stops here.
bool BeginUtility(GameController& gc, const char* tooltip, bool toggleSound) {
  // These tests come first because the rest of the press, here and in the callers, dereferences
  // the active level and its data.
  if (!gc.CurrentActiveLevel() || !gc.CurrentActiveLevel()->levelData || !gc.CurrentActiveLevel()->levelSaveData)
    return false;
  // Once a level completes its record is reset for the next play; nothing may be revealed (or
  // paid for) on it until a level starts again.
  if (!gc.levelActive) return false;
  // In help mode a press explains the button and costs nothing. The tooltip id doubles as the
  // sound id for the two pick buttons, which pass toggleSound.
  if (gc.helpMode) {
    HelpRequests::ShowTooltip(tooltip);
    if (toggleSound) Play(tooltip);
    return false;
  }
  // Letters typed by tapping are submitted before anything is paid, so a word they find is counted
  // before the utility looks for letters to reveal.
  if (gc.letterWheel && gc.letterWheel->tapTyping) gc.letterWheel->SubmitWordAndReset();
  // The typed word may have completed the level.
  return gc.levelActive;
}

// Asks the same GetHintIndex that ShowHint uses to choose its letter, so a true result before
// payment means the paid hint has a letter to show.
bool AnyLetterLeftToHint(GameController& gc, ActiveLevel& level) {
  for (const WordData& word : level.levelData->Words())
    if (gc.GetHintIndex(level, word) != -1) return true;
  return false;
}

// Spends a stored charge when there is one, else the price in coins (the caller has checked
// that the player can pay).
template <class OnCharge>
Paid Spend(int& stored, int& coins, int price, OnCharge onCharge) {
  // A stored charge always goes before coins. The callback runs after the decrement because it
  // redraws the badge from the new count: going from 1 to 0 switches the badge over to the price.
  if (stored > 0) {
    stored--;
    onCharge();
    return Paid::WithCharge;
  }
  // There is no balance test at this point; PayWith makes it just before, and the picks make it
  // when they are armed.
  coins -= price;
  ShowBalance(coins);
  return Paid::WithCoins;
}

// Spends a stored charge first, then coins; with neither, opens the store and pays nothing.
template <class OnCharge>
Paid PayWith(int& stored, int& coins, int price, OnCharge onCharge) {
  // Having exactly the price is enough: 10 coins buy a hint that costs 10, and 9 open the store.
  // One stored charge is enough with no coins at all.
  if (stored <= 0 && coins < price) {
    ShowPopup("store");
    return Paid::No;
  }
  return Spend(stored, coins, price, onCharge);
}

}  // namespace

// Runs in a fixed order: start checks, a look for an open letter, payment, reveal, report. Each
// early return comes before payment succeeds, so a press that stops there costs nothing.
void GameController::ShowHint() {
  if (!BeginUtility(*this, "hint", false)) return;
  ActiveLevel& level = *CurrentActiveLevel();
  // Nothing left to reveal (the board is complete or completing): nothing is charged.
  if (!AnyLetterLeftToHint(*this, level)) return;
  // Payment comes before the reveal because the reveal can run CompleteLevel, and the balance is
  // then already reduced.
  Paid paid = PayWith(storedHints_, coins_, settings_.coinCostPerHint, [this] { UpdateHintTooltips(); });
  if (paid == Paid::No) return;
  // This is the overload that takes a level; it chooses and reveals the letter and knows nothing
  // of payment.
  ShowHint(level);
  UtilityAnalytics(UtilityType::Hint, paid == Paid::WithCoins);
  // Raised only after a paid reveal, so a help tooltip or a trip to the store does not count as a
  // use.
  HelpRequests::UtilityUsed().Raise();
}

void GameController::ShowMultiHint() {
  if (!BeginUtility(*this, "multi-hint", false)) return;
  ActiveLevel& level = *CurrentActiveLevel();
  if (!AnyLetterLeftToHint(*this, level)) return;
  Paid paid = PayWith(storedMultiHints_, coins_, settings_.coinCostPerMultiHint, [this] { UpdateMultiHintTooltips(); });
  if (paid == Paid::No) return;
  // The setting is an upper limit. With 5 asked for and two letters open, two are revealed and the
  // price is the same.
  ShowMultiHint(level, settings_.numToShowForMultiHint);
  UtilityAnalytics(UtilityType::MultiHint, paid == Paid::WithCoins);
}

// Only arms or disarms the pick; nothing is paid here. The charge is taken in
// ShowLetterForTargetHint once a suitable cell is clicked, so a second press on the button cancels
// for free.
void GameController::TogglePlayerSelectingHint() {
  if (!BeginUtility(*this, "pick", true)) return;
  if (playerSelectingHint_) {
    EndPlayerSelectingHint();
    return;
  }
  // The same test as in PayWith, but without spending, because the player has not chosen a letter
  // yet.
  if (coins_ < settings_.coinCostPerTargetHint && storedPicks_ <= 0) {
    ShowPopup("store");
    return;
  }
  playerSelectingHint_ = true;
  if (auto* ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

// Works like the single pick but with its own flag, price and stored count. Arming it does not
// disarm the single pick.
void GameController::TogglePlayerSelectingMultiHint() {
  if (!BeginUtility(*this, "multi-pick", true)) return;
  if (playerSelectingMultiHint_) {
    EndPlayerSelectingMultiHint();
    return;
  }
  if (coins_ < settings_.coinCostPerTargetMultiHint && storedMultiPicks_ <= 0) {
    ShowPopup("store");
    return;
  }
  playerSelectingMultiHint_ = true;
  if (auto* ui = UIController::Instance()) ui->UpdatePlayerSelectingMultiHint();
}

// Returns at once when the mode is already off, so it can be called from several places and the UI
// hears only of real changes. The flag is cleared first because the UI call carries no value.
void GameController::EndPlayerSelectingHint() {
  if (!playerSelectingHint_) return;
  playerSelectingHint_ = false;
  if (auto* ui = UIController::Instance()) ui->UpdatePlayerSelectingHint();
}

void GameController::EndPlayerSelectingMultiHint() {
  if (!playerSelectingMultiHint_) return;
  playerSelectingMultiHint_ = false;
  if (auto* ui = UIController::Instance()) ui->UpdatePlayerSelectingMultiHint();
}

// Leaves both modes without paying. The back key and leaving the game screen both end up here.
void GameController::EndSelectionModes() {
  EndPlayerSelectingHint();
  EndPlayerSelectingMultiHint();
}

// True means the press was used up by cancelling a selection. Off the game screen, or with no mode
// armed, it returns false and changes nothing.
bool GameController::TakeBackKey() {
  auto* screens = Fernwick::ScreenManager::Instance();
  if (!screens || screens->CurrentScreenId() != "game") return false;
  if (!playerSelectingHint_ && !playerSelectingMultiHint_) return false;
  EndSelectionModes();
  return true;
}

// Both callbacks capture this controller, so UnfollowScreens has to run before the controller goes
// away. The weak reference and the handler id are kept for that purpose.
void GameController::FollowScreens() {
  auto* screens = Fernwick::ScreenManager::Instance();
  if (!screens) return;
  followedScreens_ = screens->WeakAs<Fernwick::ScreenManager>();
  screenSwitchHandler_ = screens->OnSwitchingScreens.Add([this](const std::string& from, const std::string&) {
    // Only leaving the game screen matters: an armed pick or a running nudge must not carry on
    // behind another screen.
    if (from != "game") return;
    EndSelectionModes();
    StopHintNudge();
  });
  screens->screenTakesBack = [this] { return TakeBackKey(); };
}

// Goes through the remembered reference instead of Instance(), so it detaches from the same
// manager it attached to, and does nothing to one that is already gone. The members are reset so
// that FollowScreens can start afresh.
void GameController::UnfollowScreens() {
  if (auto* screens = followedScreens_.Get()) {
    screens->OnSwitchingScreens.Remove(screenSwitchHandler_);
    screens->screenTakesBack = nullptr;
  }
  followedScreens_.Reset();
  screenSwitchHandler_ = 0;
}

// ---- Choosing and revealing letters ----

int GameController::GetHintIndex(ActiveLevel& level, const WordData& word) {
  // Returns the first letter of the word that a hint may still reveal, or -1 when the word is
  // found or has none left. It first skips letters marked by hints, then, on a grid, cells already
  // filled. In a five-letter grid word with letters 0 and 1 marked and cell 2 filled, the result
  // is 3.
  if (level.levelSaveData->HasFoundWord(word.Word)) return -1;
  int length = word.Length();
  int i = 0;
  while (i < length && IsMarked(level, word, i)) i++;
  if (i >= length) return -1;
  // On a grid a crossing word can fill a cell without marking this word's letter, so the marks
  // alone are not enough. List levels are judged by the marks only.
  if (!IsList(level))
    while (i < length && BoardLetter(level, word.RowOf(i), word.ColOf(i)) != LevelSaveData::kEmptyCell) i++;
  return i < length ? i : -1;
}

// Chooses the word whose next open letter stands earliest, so hints tend to spread over word
// beginnings before going deeper into one word.
void GameController::ShowHint(ActiveLevel& level) {
  const WordData* best = nullptr;
  int bestIndex = -1;
  for (const WordData& word : level.levelData->Words()) {
    int index = GetHintIndex(level, word);
    // The strict comparison keeps the earlier word on a tie: with next letters 2, 0 and 0, the
    // second word wins. The test for -1 lets the first candidate in.
    if (index != -1 && (bestIndex == -1 || index < bestIndex)) {
      best = &word;
      bestIndex = index;
    }
  }
  if (!best) return;
  ShowLetterForHint(level, *best, bestIndex);
  if (!IsList(level) && wordBoardGrid) {
    if (WordBoardCell* cell = wordBoardGrid->GetWordGridCell(*best, bestIndex)) {
      PulseParent(cell, 1.15f, 0.2f);
      if (auto* particles = EventManager::instance) particles->PlayParticles("hint", PositionOf(cell->gameObject()));
    }
  }
}

// Every hint and pick ends here. It marks the letter, updates the found words, draws the letter
// and finally checks for completion. It takes no payment, so callers must have settled that.
void GameController::ShowLetterForHint(ActiveLevel& level, const WordData& word, int letterIndex) {
  if (letterIndex < 0 || letterIndex >= word.Length()) return;
  LevelSaveData& save = *level.levelSaveData;
  std::vector<bool>* used = save.HintIndicesFor(word.Word);
  // Without a flag for this letter nothing is marked, but a grid level still gets its letter
  // placed below.
  if (used && letterIndex < int(used->size())) (*used)[letterIndex] = true;

  if (IsList(level)) {
    // A list word counts as found once all its letters have been marked. The HasFoundWord test
    // keeps it from being added to foundWords twice.
    bool allMarked = used && std::all_of(used->begin(), used->end(), [](bool b) { return b; });
    if (allMarked && !save.HasFoundWord(word.Word)) {
      save.foundWords.push_back(word.Word);
      ShowWordOnBoard(level, word);
    }
  } else {
    // The letter must be in the character grid before the checks, which look for words it
    // finishes. One cell can belong to crossing words, so the others are checked after this one.
    PlaceLetterOnCharacterGrid(level, word, letterIndex);
    if (CheckIsFoundWord(level, word)) ShowWordOnBoard(level, word);
    ShowWordsOnBoard(level, CheckForFoundWords(level, word));
  }

  // Drawing comes after the record is updated, and a missing board skips only the drawing.
  if (WordBoard* board = BoardFor(*this, level)) board->ShowLetterForHint(word, letterIndex);
  // Only a running level completes; a reveal that lands after completion changes nothing more.
  if (levelActive && IsBoardComplete(level)) CompleteLevel(level);
}

void GameController::ShowMultiHint(ActiveLevel& level, int numberOfHints) {
  if (IsList(level))
    ShowMultiHintForList(level, numberOfHints);
  else
    ShowMultiHintForGrid(level, numberOfHints);
}

// Gathers the empty cells once, then draws from them at random. Erasing each drawn cell means none
// is chosen twice, and the loop ends early when they run out.
void GameController::ShowMultiHintForGrid(ActiveLevel& level, int numberOfHints) {
  std::vector<std::pair<int, int>> open;
  const auto& grid = level.levelSaveData->characterGrid;
  for (int r = 0; r < int(grid.size()); r++)
    for (int c = 0; c < int(grid[r].size()); c++)
      if (grid[r][c] == LevelSaveData::kEmptyCell) open.emplace_back(r, c);

  // The delayed reveals copy this shared pointer. It keeps the level alive until they run and lets
  // them tell whether it is still the current one; the level reference could do neither.
  std::shared_ptr<ActiveLevel> current = CurrentActiveLevel();
  for (int k = 0; k < numberOfHints && !open.empty(); k++) {
    int pick = Platform::Random::Range(0, int(open.size()));
    auto [row, col] = open[pick];
    open.erase(open.begin() + pick);
    int letterIndex = 0;
    const WordData* word = level.levelData->GetLevelWordData(row, col, letterIndex);
    if (!word) continue;
    auto reveal = [this, current, word, letterIndex] {
      // The player may have left the level meanwhile; its record must not change then.
      if (CurrentActiveLevel() != current || !levelActive) return;
      if (wordBoardGrid)
        if (WordBoardCell* cell = wordBoardGrid->GetWordGridCell(*word, letterIndex))
          if (auto* particles = EventManager::instance) {
            Platform::Vec3 s = cell->RectT().localScale();
            particles->PlayParticlesAdv("multi-hint", PositionOf(cell->gameObject()), 5.0f, {1, 1, 1, 1}, nullptr, s);
          }
      ShowLetterForHint(*current, *word, letterIndex);
    };
    // The first letter appears at once and the others follow at steps of 0.2, so five hints have
    // delays of 0, 0.2, 0.4, 0.6 and 0.8. Each checks levelActive when it runs, since an earlier
    // one may have completed the level.
    if (k == 0)
      reveal();
    else
      Invoke(reveal, k * 0.2f);
  }
}

// Draws a word first and then one of its unmarked letters, so a word with one letter left is as
// likely to be drawn as a word with six.
void GameController::ShowMultiHintForList(ActiveLevel& level, int numberOfHints) {
  std::vector<std::pair<const WordData*, std::vector<int>>> candidates;
  for (const WordData& word : level.levelData->Words()) {
    if (level.levelSaveData->HasFoundWord(word.Word)) continue;
    std::vector<int> positions;
    for (int i = 0; i < word.Length(); i++)
      if (!IsMarked(level, word, i)) positions.push_back(i);
    if (!positions.empty()) candidates.emplace_back(&word, std::move(positions));
  }
  // These reveals run at once, without delays, so the loop itself has to stop when one of them
  // completes the level.
  for (int n = 0; n < numberOfHints && !candidates.empty() && levelActive; n++) {
    int c = Platform::Random::Range(0, int(candidates.size()));
    auto& positions = candidates[c].second;
    int p = Platform::Random::Range(0, int(positions.size()));
    // The position and the word pointer are copied out before the erasures, because removing the
    // candidate leaves the positions reference dangling.
    int position = positions[p];
    const WordData* word = candidates[c].first;
    positions.erase(positions.begin() + p);
    if (positions.empty()) candidates.erase(candidates.begin() + c);
    ShowLetterForHint(level, *word, position);
  }
}

// ---- Picks ----

void GameController::OnWordGridCellClicked(int row, int col) {
  // Every test up to the choice of mode comes before payment, so a click on an unsuitable cell
  // costs nothing and leaves the pick armed.
  if (!CurrentActiveLevel() || !CurrentActiveLevel()->levelData || !CurrentActiveLevel()->levelSaveData) return;
  ActiveLevel& level = *CurrentActiveLevel();
  if (!levelActive || (!playerSelectingHint_ && !playerSelectingMultiHint_)) return;

  const WordData* word = nullptr;
  int letterIndex = 0;
  // On a list board the row is the word's index and the column is the letter's index within it, so
  // both are checked against the word list.
  if (IsList(level)) {
    const auto& words = level.levelData->Words();
    if (row < 0 || row >= int(words.size())) return;
    word = &words[row];
    letterIndex = col;
    if (letterIndex < 0 || letterIndex >= word->Length()) return;
    if (level.levelSaveData->HasFoundWord(word->Word) || IsMarked(level, *word, letterIndex)) return;
  } else {
    // A click outside the grid reads as kNoCell, so this one test turns away outside, blank and
    // already filled cells alike.
    if (BoardLetter(level, row, col) != LevelSaveData::kEmptyCell) return;
    word = level.levelData->GetLevelWordData(row, col, letterIndex);
    if (!word) return;
  }

  // If both modes are armed, the click serves the single pick and does not spend a multi-pick.
  if (playerSelectingHint_) {
    if (!IsList(level) && wordBoardGrid) {
      if (WordBoardCell* cell = wordBoardGrid->GetWordGridCell(*word, letterIndex)) {
        // The effects are started before the reveal and are left out when the cell is missing; the
        // letter is paid for and shown either way.
        PulseParent(cell, 0.75f, 0.1f);
        Platform::GameObject* parent = cell->gameObject()->parent();
        if (auto* particles = EventManager::instance; particles && parent)
          particles->PlayParticlesAdv("pick", PositionOf(cell->gameObject()), parent->rect().Size().x,
                                      level.TileColor(), parent, {1, 1, 1});
      }
    }
    ShowLetterForTargetHint(*word, letterIndex);
  } else {
    ShowLetterForTargetMultiHint(*word, letterIndex);
  }
}

void GameController::ShowLetterForTargetHint(const WordData& wordData, int letterIndex) {
  // Whether the player could pay was checked when the pick was armed.
  bool usedCoins =
      Spend(storedPicks_, coins_, settings_.coinCostPerTargetHint, [this] { UpdatePickTooltips(); }) == Paid::WithCoins;
  // The mode ends before the reveal, which may complete the level, so the pick is no longer armed
  // when that happens.
  EndPlayerSelectingHint();
  if (CurrentActiveLevel()) ShowLetterForHint(*CurrentActiveLevel(), wordData, letterIndex);
  Play("hint-click");
  Play("pick");
  UtilityAnalytics(UtilityType::Pick, usedCoins);
}

void GameController::ShowLetterForTargetMultiHint(const WordData& wordData, int letterIndex) {
  std::shared_ptr<ActiveLevel> level = CurrentActiveLevel();
  // Returns before Spend, so nothing is charged without a level. The shared pointer keeps the
  // level alive through the whole loop of reveals.
  if (!level) return;
  bool usedCoins = Spend(storedMultiPicks_, coins_, settings_.coinCostPerTargetMultiHint,
                         [this] { UpdateMultiPickTooltips(); }) == Paid::WithCoins;
  EndPlayerSelectingMultiHint();

  // The letters to reveal are all collected before the first one is shown. Without a board to
  // supply the neighbours, only the clicked letter is used.
  std::vector<RadiusLetterData> around;
  WordBoardCell* origin = nullptr;
  if (IsList(*level)) {
    // The list board's own neighbourhood: the letters beside it and the words above and below.
    if (wordBoardList) {
      around = wordBoardList->GetRadiusData(*level, wordData, letterIndex);
      auto cells = wordBoardList->GetWordGridCells(wordData);
      if (letterIndex >= 0 && letterIndex < int(cells.size())) origin = cells[letterIndex];
    } else {
      around.emplace_back(wordData, letterIndex);
    }
  } else if (wordBoardGrid) {
    around = wordBoardGrid->GetRadiusData(*level, wordData, letterIndex);
    origin = wordBoardGrid->GetWordGridCell(wordData, letterIndex);
  } else {
    around.emplace_back(wordData, letterIndex);
  }
  if (origin)
    if (auto* particles = EventManager::instance)
      particles->PlayParticles("multi-pick", PositionOf(origin->gameObject()));

  WordBoard* board = BoardFor(*this, *level);
  for (const RadiusLetterData& letter : around) {
    if (!levelActive) break;  // the reveal completed the level
    if (board) {
      // The cells are looked up again for each letter because the neighbours can belong to
      // different words. A letter without a cell misses the colour flash but is still revealed.
      std::vector<WordBoardCell*> cells = board->GetWordGridCells(*letter.wordData);
      if (letter.letterIndex >= 0 && letter.letterIndex < int(cells.size()) && cells[letter.letterIndex])
        if (auto* graphic = cells[letter.letterIndex]->gameObject()->GetComponent<Platform::Graphic>())
          scene()
              .Service<Platform::TweenService>()
              .TweenColor(graphic, {1.0f, 0.92f, 0.016f, 1.0f}, 0.2f)
              .SetEase(Ease::EaseInSine)
              .SetLoopPingPong(1);
    }
    ShowLetterForHint(*level, *letter.wordData, letter.letterIndex);
  }
  // Reached even when the loop stopped early, so each multi-pick is reported once however many
  // letters it showed.
  Play("hint-click");
  Play("multi-pick");
  UtilityAnalytics(UtilityType::MultiPick, usedCoins);
}

// ---- Badges and grants ----

namespace {
// The two containers are never both switched on: 3 stored shows the count, 0 shows the price.
// Either container or the label may be missing from the scene.
void UpdateBadge(int stored, Platform::GameObject* storedContainer, Platform::GameObject* costContainer,
                 Platform::Text* label) {
  if (storedContainer) storedContainer->SetActive(stored > 0);
  if (costContainer) costContainer->SetActive(stored <= 0);
  if (label) label->SetText(std::to_string(stored));
}
}  // namespace

// Reads the current count, so it must run after the change. The name with a trailing underscore is
// the count; the one without is the label.
void GameController::UpdateHintTooltips() {
  UpdateBadge(storedHints_, storedHintsContainer, hintCostContainer, storedHints);
}
void GameController::UpdatePickTooltips() {
  UpdateBadge(storedPicks_, storedPicksContainer, pickCostContainer, storedPicks);
}
void GameController::UpdateMultiHintTooltips() {
  UpdateBadge(storedMultiHints_, storedMultiHintsContainer, multiHintCostContainer, storedMultiHints);
}
void GameController::UpdateMultiPickTooltips() {
  UpdateBadge(storedMultiPicks_, storedMultiPicksContainer, multiPickCostContainer, storedMultiPicks);
}

// The sum goes through SaturatingAdd because overflow in a plain int addition is undefined in C++.
// The badge is redrawn afterwards from the new count.
void GameController::GiveHints(int val) {
  storedHints_ = SaturatingAdd(storedHints_, val);
  UpdateHintTooltips();
}
void GameController::GivePicks(int val) {
  storedPicks_ = SaturatingAdd(storedPicks_, val);
  UpdatePickTooltips();
}
void GameController::GiveMultiHints(int val) {
  storedMultiHints_ = SaturatingAdd(storedMultiHints_, val);
  UpdateMultiHintTooltips();
}
// Like the other grants, this changes only the count in memory and the badge; the number reaches
// the save when Save or SaveText next reads it.
void GameController::GiveMultiPicks(int val) {
  storedMultiPicks_ = SaturatingAdd(storedMultiPicks_, val);
  UpdateMultiPickTooltips();
}

// ---- Help mode ----

void GameController::ToggleHelpMode() {
  // Set before the popup hears of it: closing help (by any means) switches help mode off.
  helpMode = !helpMode;
  // Without a popup manager the flag still flips, and BeginUtility goes by the flag alone, so the
  // buttons still ask for tooltips instead of spending.
  if (auto* popups = Fernwick::PopupManager::Instance()) {
    if (helpMode)
      popups->Show("help");
    else
      popups->Hide("help");
  }
}

}  // namespace Tessary
