#pragma once
// One level in the level list: its number, a lock, and a preview of its letters.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "shell/ClickableListItem.h"

namespace Platform {
class GameObject;
class Graphic;
class Text;
}  // namespace Platform

namespace Tessary {

class LevelData;
class LevelPreviewText;

// Preview placement for levels with a given number of letters.
struct LevelPreviewSetting {
  int letterCount = 0;
  float radius = 0;
  int fontSize = 0;
  float yPos = 0;
};

class LevelItemUI : public ClickableListItem {
 public:
  bool initialized = false;
  float defaultRadius = 0;
  int defaultFontSize = 0;
  float defaultYPos = 0;
  Platform::Text* displayNameText = nullptr;
  Platform::GameObject* lockedIndicator = nullptr;
  // Optional: shown on levels already completed, so they read apart from the current one.
  Platform::GameObject* completedIndicator = nullptr;
  LevelPreviewText* levelPreview = nullptr;
  // Animations on the item that play while it is the level to play next.
  std::string currentLevelAnimationId;
  std::vector<LevelPreviewSetting> letterPreviewSettings;
  std::vector<Platform::Graphic*> coloredGraphics;

  void Setup(const LevelData& levelData, Platform::Color packColor);
};

}  // namespace Tessary
