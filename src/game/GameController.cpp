// Start-up, the catalogue, progression and locks.
#include "game/GameController.h"

#include "game/CoinController.h"
#include "platform/Log.h"
#include "services/Analytics.h"
#include "shell/SaveManager.h"

namespace Tessary {

using Platform::Log::Info;

GameController::GameController() = default;

// Destroying a std::thread that is still joinable ends the program, so the join is repeated here
// in case OnDestroy has not run.
GameController::~GameController() { JoinLoaderThread(); }

void GameController::OnCreate() {
  SingletonComponent<GameController>::OnCreate();
  // The engine runs its frames as fast as the platform presents them; no frame rate request.
  if (auto* store = Fernwick::SaveManager::Instance()) store->Register(this);
  SubscribeToBoardsAndWheel();
  CreateCategoryLevelDatas();
  // Without a save to load, the player begins with the starting amounts from the settings.
  if (!LoadSave()) {
    coins_ = settings_.coinsToStart;
    storedHints_ = settings_.hintsToStart;
    storedPicks_ = settings_.picksToStart;
    storedMultiHints_ = settings_.multiHintsToStart;
    storedMultiPicks_ = settings_.multiPicksToStart;
    lastCompletedLevelNumber_ = 0;
  }
  // coins_ is settled by now, whether loaded or set to its starting amount. The opening count is
  // silent.
  if (auto* coinController = CoinController::Instance()) coinController->SetCoinsText(coins_, false, 0.05f);
  UpdateHintTooltips();
  UpdatePickTooltips();
  UpdateMultiHintTooltips();
  UpdateMultiPickTooltips();
  LoadBadWords();
  LoadWordFile();
  // Needs both the catalogue built above and the saved records, since it walks the levels and asks
  // which are completed.
  SetNextLevelIndices();
}

void GameController::OnStart() {
  Analytics::SetErrorOnlyLogging();
  Analytics::SetClientVersion(settings_.appVersion);
  Analytics::Start();
  FollowScreens();
}

void GameController::OnDestroy() {
  UnfollowScreens();
  JoinLoaderThread();
}

void GameController::JoinLoaderThread() {
  // A joined thread is no longer joinable, so calling this again does nothing.
  if (loaderThread_.joinable()) loaderThread_.join();
}

// ---- Catalogue ----

void GameController::CreateCategoryLevelDatas() {
  // Three numberings run side by side: through the whole game, within the pack and within the
  // category. If the first pack has 20 levels and the second has two categories of 5, the first
  // level of that last category is 26 in the game, 6 in its pack and 1 in its category.
  int gameNumber = 1;
  for (int i = 0; i < int(packInfos.size()); ++i) {
    auto& pack = packInfos[i];
    int packNumber = 1;
    for (int j = 0; j < int(pack.categoryInfos.size()); ++j) {
      auto& category = pack.categoryInfos[j];
      // Emptied first so that a second call rebuilds the list instead of appending to it.
      category.LevelDatas.clear();
      int count = int(category.levelFiles.size());
      for (int k = 0; k < count; ++k) {
        // A missing file stays in the list as an unreadable level, so the numbers of the levels
        // after it (which key nothing, but are shown to the player) do not move.
        if (!category.levelFiles[k]) Platform::Log::Error("Null level file in category: " + category.displayName);
        auto level = std::make_shared<LevelData>(category.levelFiles[k]);
        level->PackIndex = i;
        level->CategoryIndex = j;
        level->LevelIndex = k;
        level->GameLevelNumber = gameNumber + k;
        level->PackLevelNumber = packNumber + k;
        level->CategoryLevelNumber = k + 1;
        category.LevelDatas.push_back(std::move(level));
      }
      gameNumber += count;
      packNumber += count;
    }
  }
}

// ---- Progression ----

void GameController::SetNextLevelIndices() {
  // The indices follow the walk and are left on the first level that is readable and not
  // completed, which may lie before levels already completed.
  nextPackIndex_ = nextCategoryIndex_ = nextLevelIndex_ = 0;
  for (int i = 0; i < int(packInfos.size()); ++i) {
    nextPackIndex_ = i;
    auto& pack = packInfos[i];
    for (int j = 0; j < int(pack.categoryInfos.size()); ++j) {
      nextCategoryIndex_ = j;
      auto& levels = pack.categoryInfos[j].LevelDatas;
      for (int k = 0; k < int(levels.size()); ++k) {
        nextLevelIndex_ = k;
        // Only the flag: a veteran's records stay undecoded until their levels are played.
        if (levelSaveDatas.IsCompleted(levels[k]->Id()).value_or(false)) continue;
        // A level whose file cannot be played would block the player for good: pass it by.
        if (levels[k]->IsReadable()) return;
        // insert reports true only for a number not yet in the set, so repeated walks log each
        // level once.
        if (passedUnplayable_.insert(levels[k]->GameLevelNumber).second)
          Platform::Log::Error("[GameController] Level " + std::to_string(levels[k]->GameLevelNumber) +
                               " cannot be played (its file is not a level); the progression passes it by");
      }
    }
  }
  // Reached only when no level is left to play. The index then points one past the last level
  // looked at: after a final category of 10 levels it is 10, for which GetLevelData returns null.
  lastLevelCompleted_ = true;
  nextLevelIndex_ += 1;
}

void GameController::SetNextLevelIndices(int levelIndex) {
  for (auto& pack : packInfos)
    for (auto& category : pack.categoryInfos)
      for (auto& level : category.LevelDatas) {
        auto saved = GetLevelSaveData(level->Id());
        if (!saved) return;
        // The comparison is strict: given 5, the record of level 4 is marked completed and that of
        // level 5 is reset.
        if (level->GameLevelNumber < levelIndex) {
          saved->completed = true;
        } else {
          saved->completed = false;
          saved->Reset(*level);
        }
      }
  SetNextLevelIndices();
}

bool GameController::IsLevelLocked(const LevelData& level) const {
  // Locks go by the highest number reached, not by the saved records: with 7 as the last completed
  // level, 8 is open and 9 is locked.
  return lastCompletedLevelNumber_ + 1 < level.GameLevelNumber;
}

bool GameController::IsCategoryLocked(const CategoryInfo& category) const {
  // Numbers rise in catalogue order, so the first level decides for the whole category. An empty
  // category is not locked.
  return !category.LevelDatas.empty() && IsLevelLocked(*category.LevelDatas.front());
}

bool GameController::IsPackLocked(const PackInfo& pack) const {
  return !pack.categoryInfos.empty() && IsCategoryLocked(pack.categoryInfos.front());
}

bool GameController::IsLevelCompleted(const LevelData& level) const {
  return lastCompletedLevelNumber_ >= level.GameLevelNumber;
}

bool GameController::IsCategoryCompleted(const CategoryInfo& category) const {
  // Here the last level decides, for the same reason, and an empty category does not count as
  // completed.
  return !category.LevelDatas.empty() && IsLevelCompleted(*category.LevelDatas.back());
}

bool GameController::IsPackCompleted(const PackInfo& pack) const {
  return !pack.categoryInfos.empty() && IsCategoryCompleted(pack.categoryInfos.back());
}

bool GameController::IsLastLevelInGameCompleted() const {
  return !packInfos.empty() && IsPackCompleted(packInfos.back());
}

std::shared_ptr<LevelData> GameController::GetLevelData(int packIndex, int categoryIndex, int levelIndex) const {
  // Each index is checked before it is used to reach the next list; any index out of range gives
  // null.
  if (packIndex < 0 || packIndex >= int(packInfos.size())) return nullptr;
  auto& pack = packInfos[packIndex];
  if (categoryIndex < 0 || categoryIndex >= int(pack.categoryInfos.size())) return nullptr;
  auto& levels = pack.categoryInfos[categoryIndex].LevelDatas;
  if (levelIndex < 0 || levelIndex >= int(levels.size())) return nullptr;
  return levels[levelIndex];
}

std::shared_ptr<LevelSaveData> GameController::GetLevelSaveData(const std::string& levelId) const {
  return levelSaveDatas.Find(levelId);
}

bool GameController::FindInfos(const std::string& levelId, PackInfo*& pack, CategoryInfo*& category,
                               std::shared_ptr<LevelData>& level) {
  for (auto& p : packInfos)
    for (auto& c : p.categoryInfos)
      for (auto& l : c.LevelDatas)
        if (l->Id() == levelId) {
          // These point into the catalogue's own vectors, so they hold only until packInfos or its
          // categories are changed. The level is shared and may be kept. When nothing matches, all
          // three are set to null.
          pack = &p;
          category = &c;
          level = l;
          return true;
        }
  pack = nullptr;
  category = nullptr;
  level = nullptr;
  return false;
}

}  // namespace Tessary
