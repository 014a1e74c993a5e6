#pragma once
// The level being played: where it sits in the catalogue and its saved progress.
#include <memory>

#include "game/LevelData.h"
#include "game/LevelSaveData.h"
#include "game/PackInfo.h"
#include "platform/Math.h"

namespace Tessary {

struct ActiveLevel {
  PackInfo* packInfo = nullptr;
  CategoryInfo* categoryInfo = nullptr;
  std::shared_ptr<LevelData> levelData;
  std::shared_ptr<LevelSaveData> levelSaveData;

  // The pack's tile colour; white for a level shown outside any pack.
  Platform::Color TileColor() const { return packInfo ? packInfo->tileColor : Platform::Color{1, 1, 1, 1}; }
};

}  // namespace Tessary
