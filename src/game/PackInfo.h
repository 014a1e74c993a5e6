#pragma once
// The catalogue: packs of categories of levels, in play order.
#include <memory>
#include <string>
#include <vector>

#include "game/LevelData.h"
#include "platform/Math.h"

namespace Tessary {

class CategoryInfo {
 public:
  std::string displayName;
  int coinsAwarded = 0;  // times the coin multiplier, when the category is first finished
  int distanceTo = 0;    // miles credited for the category
  std::string background;
  // One level file per level, in play order; an empty one marks a level without a file.
  std::vector<LevelFileSource> levelFiles;
  // Built from levelFiles at start-up, same order and count.
  std::vector<std::shared_ptr<LevelData>> LevelDatas;
};

class PackInfo {
 public:
  // Empty for the daily puzzles pack, which lies outside the regular progression.
  std::string packName;
  std::string subName;
  Platform::Color lineColor{1, 1, 1, 1};
  Platform::Color tileColor{1, 1, 1, 1};
  std::string background;
  std::vector<CategoryInfo> categoryInfos;
};

}  // namespace Tessary
