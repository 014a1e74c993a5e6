#pragma once
// The level being played: where it sits in the catalogue and its saved progress.
#include <memory>

#include "game/LevelData.h"
#include "game/LevelSaveData.h"
#include "game/PackInfo.h"

namespace Tessary {

struct ActiveLevel {
  PackInfo* packInfo = nullptr;
  CategoryInfo* categoryInfo = nullptr;
  std::shared_ptr<LevelData> levelData;
  std::shared_ptr<LevelSaveData> levelSaveData;
};

}  // namespace Tessary
