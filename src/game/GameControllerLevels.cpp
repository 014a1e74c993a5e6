// Starting levels, the daily puzzle and moving on to the next level.
#include "board/LetterWheel.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "game/DailyPuzzle.h"
#include "game/ExtraWords.h"
#include "game/GameController.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/WordDefinitionManager.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/UIController.h"

namespace Tessary {

using Platform::Log::Error;

// Turns a choice of level into a running one and works out which level follows. The first three
// StartLevel overloads narrow indices down to a level and its saved progress, and the last one,
// taking an ActiveLevel, puts it on screen. An index out of range or an unreadable level returns
// before currentActiveLevel_ changes, so what was on screen stays. The daily puzzle uses the same
// path unless today's is already solved, when the finished board is shown instead. PlayNextLevel
// feeds the result of GetNextLevel back into StartLevel.
void GameController::StartLevel(int packIndex, int categoryIndex, int levelIndex) {
  if (packIndex < 0 || packIndex >= int(packInfos.size())) return;
  auto& pack = packInfos[packIndex];
  if (categoryIndex < 0 || categoryIndex >= int(pack.categoryInfos.size())) return;
  StartLevel(pack, pack.categoryInfos[categoryIndex], levelIndex);
}

void GameController::StartLevel(PackInfo& pack, CategoryInfo& category, int levelIndex) {
  if (levelIndex < 0 || levelIndex >= int(category.LevelDatas.size())) return;
  StartLevel(pack, category, category.LevelDatas[levelIndex]);
}

// Returns null when nothing is saved for the level; the caller then creates the record. A record
// that does not fit is replaced in the store as well, so the mismatch is not met again on the next
// start.
std::shared_ptr<LevelSaveData> GameController::UsableSaveData(const LevelData& level) {
  auto saved = GetLevelSaveData(level.Id());
  std::string why;
  if (saved && !saved->FitsLevel(level, &why)) {
    // A record from an older version of the level (or a damaged one) would make the board read
    // cells that are not there; the play starts again, the completion is kept.
    Error("[GameController] The saved progress of level " + level.Id() + " does not fit the level (" + why +
          "); starting it afresh");
    auto fresh = std::make_shared<LevelSaveData>(level);
    fresh->completed = saved->completed;
    levelSaveDatas.Store(level.Id(), fresh);
    return fresh;
  }
  return saved;
}

void GameController::StartLevel(PackInfo& pack, CategoryInfo& category, const std::shared_ptr<LevelData>& level) {
  if (!level) return;
  if (!level->IsReadable()) {
    Error("[GameController] Level " + std::to_string(level->GameLevelNumber) +
          " cannot be played: its file is not a level");
    return;
  }
  auto active = std::make_shared<ActiveLevel>();
  // Plain pointers into packInfos and its categoryInfos: neither vector may be resized while this
  // level is active.
  active->packInfo = &pack;
  active->categoryInfo = &category;
  active->levelData = level;
  active->levelSaveData = UsableSaveData(*level);
  if (level->GameLevelNumber == 1) {
    if (active->levelSaveData)
      active->levelSaveData->Reset(*level);
    else
      Error("Error!");
  }
  if (!active->levelSaveData) {
    active->levelSaveData = std::make_shared<LevelSaveData>(*level);
    levelSaveDatas.Store(level->Id(), active->levelSaveData);
  }
  StartLevel(std::move(active));
}

void GameController::StartLevel(std::shared_ptr<ActiveLevel> level) {
  if (!level || !level->levelData || !level->levelSaveData) return;
  // Nothing armed or swinging carries over from the level before.
  EndSelectionModes();
  StopHintNudge();
  currentActiveLevel_ = level;
  const LevelData& data = *level->levelData;
  SetUpBoardsAndWheel(*level);
  if (extraWords) extraWords->SetNumExtraWordsFound(level->levelSaveData->extraWords);
  ShowButtonsForLevel(data.GameLevelNumber);
  SetLevelButtonsClickable(true);
  // Comes after the boards are set up, because it fades in the cells they now hold. It acts only
  // if the controls were cleared away; clickability is not its concern, hence the call before it.
  RevealLevelControls();

  auto& prefs = Platform::KeyValueStore::Instance();
  if (prefs.GetInt("first_played", 0) != 1) prefs.SetInt("first_played", 1);
  PlayLevelStartSound();
  if (WordDefinitionManager::instance) WordDefinitionManager::instance->CacheWordData("en");
  if (auto* ui = UIController::Instance()) ui->OnNewLevelStarted();
  if (auto* popups = Fernwick::PopupManager::Instance()) {
    if (data.GameLevelNumber == 3) popups->Show("utilities_tutorial");
    if (data.GameLevelNumber == 1) popups->Show("first_level_tutorial");
  }
  // Found words that are not the level's own but are in the dictionary count as bonus words.
  // Lookup is in lower case, and the step is skipped while allWords is still null.
  if (WordDefinitionManager::instance && allWords)
    for (const auto& found : level->levelSaveData->foundWords)
      if (!data.GetLevelWordData(found) && allWords->count(ToLower(found)))
        WordDefinitionManager::instance->CacheBonusWord(found);
  // TryWiggle offers no nudge until this is set, and PlayOnFromFinishedBoard does nothing while it
  // is.
  levelActive = true;
  // Level 10 gets the notice below but not this ad, since 10 > 10 fails; up to there no random
  // number is drawn either.
  if (data.GameLevelNumber > 10 && Platform::Random::Range(0, 5) == 1 && AdsManager::instance)
    AdsManager::instance->ShowInterstitialAd("LEVEL_STARTED");
  if (data.GameLevelNumber == 10 && AdsManager::instance && AdsManager::instance->adsEnabled())
    if (auto* popups = Fernwick::PopupManager::Instance()) popups->Show("ad_notice");
  Analytics::RecordEvent({"startLevel", {{"lvl", data.GameLevelNumber}}});
}

void GameController::SetUpBoardsAndWheel(const ActiveLevel& level) {
  if (level.levelData->LevelType() == LevelData::Type::Grid) {
    if (wordBoardGrid) wordBoardGrid->Setup(level);
    if (wordBoardList) wordBoardList->Clear();
  } else {
    if (wordBoardList) wordBoardList->Setup(level);
    if (wordBoardGrid) wordBoardGrid->Clear();
  }
  if (letterWheel) letterWheel->Setup(level);
}

// The puzzles are the first category of the last pack, indexed directly by day of year: day 41
// plays LevelDatas[41].
void GameController::StartDailyPuzzle() {
  if (!packInfos.empty() && !packInfos.back().categoryInfos.empty()) {
    auto& pack = packInfos.back();
    auto& category = pack.categoryInfos.front();
    int day = Platform::Clock::Now().dayOfYear;
    // A true answer also proves that the day is within LevelDatas and its entry is not null, so
    // the direct index is valid. StartLevel checks the range itself.
    if (IsTodaysDailyPuzzleSolved())
      ShowSolvedDailyPuzzle(pack, category, category.LevelDatas[size_t(day)]);
    else
      StartLevel(pack, category, day);
  }
  if (auto* screens = Fernwick::ScreenManager::Instance()) screens->Show("game");
}

bool GameController::IsTodaysDailyPuzzleSolved() const {
  if (packInfos.empty() || packInfos.back().categoryInfos.empty()) return false;
  const auto& levels = packInfos.back().categoryInfos.front().LevelDatas;
  auto today = Platform::Clock::Now();
  if (today.dayOfYear >= int(levels.size()) || !levels[size_t(today.dayOfYear)]) return false;
  auto saved = GetLevelSaveData(levels[size_t(today.dayOfYear)]->Id());
  // The completed flag alone is not enough: the same day number comes round every year and would
  // find last year's completion.
  return saved && saved->completed && DailyPuzzle::SolvedOn(today);
}

// CategoryLevelNumber serves as the next index without adding 1. With 5 level files, number 3
// gives index 3; number 5 wraps to index 0 of the next category, and past the pack's last category
// to the first one of the next pack. On false, pack and category still point at the given level's
// own.
bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& pack, CategoryInfo*& category, int& levelIndex) {
  pack = level.packInfo;
  category = level.categoryInfo;
  if (!pack || !category || !level.levelData) return false;
  int a = level.levelData->PackIndex;
  int b = level.levelData->CategoryIndex;
  levelIndex = level.levelData->CategoryLevelNumber;
  if (levelIndex >= int(category->levelFiles.size())) {
    levelIndex = 0;
    b += 1;
    if (b >= int(pack->categoryInfos.size())) {
      a += 1;
      b = 0;
      if (a >= int(packInfos.size())) return false;
    }
  }
  // Also catches a next pack without categories, where b is 0 and the size is 0.
  if (a < 0 || a >= int(packInfos.size()) || b >= int(packInfos[a].categoryInfos.size())) return false;
  pack = &packInfos[a];
  category = &pack->categoryInfos[b];
  return true;
}

void GameController::PlayNextLevel(const ActiveLevel& level) {
  PackInfo* pack = nullptr;
  CategoryInfo* category = nullptr;
  int levelIndex = 0;
  if (GetNextLevel(level, pack, category, levelIndex)) {
    StartLevel(*pack, *category, levelIndex);
    return;
  }
  if (auto* screens = Fernwick::ScreenManager::Instance()) screens->Home();
  if (auto* ui = UIController::Instance()) ui->UpdateUI();
}

bool GameController::IsLastLevel(const LevelData& levelData) {
  if (!packInfos.empty()) {
    int lastPack = int(packInfos.size()) - 1;
    int lastCategory = int(packInfos[lastPack].categoryInfos.size()) - 1;
    // With 7 files in the last category, LevelIndex 6 matches. lastCategory is -1 for a pack
    // without categories, so it is tested before it is used as an index.
    if (levelData.PackIndex == lastPack && levelData.CategoryIndex == lastCategory && lastCategory >= 0 &&
        levelData.LevelIndex == int(packInfos[lastPack].categoryInfos[lastCategory].levelFiles.size()) - 1)
      return true;
  }
  if (!currentActiveLevel_) return false;
  PackInfo* pack = nullptr;
  CategoryInfo* category = nullptr;
  int levelIndex = 0;
  // The result is ignored on purpose: if there is no next level, pack stays the current one and
  // its own name is tested.
  GetNextLevel(*currentActiveLevel_, pack, category, levelIndex);
  return pack && pack->packName.empty();
}

void GameController::GetCoins() {
  // In help mode the button explains itself and no ad is requested.
  if (helpMode) {
    ShowHelpTooltip("get-coins");
    return;
  }
  if (AdsManager::instance) AdsManager::instance->ShowRewardedAd("GET_COINS");
}

}  // namespace Tessary
