#pragma once
// The objects of the built scene that the app itself talks to (the frame loop, automation,
// the state dump, tests). Everything else is reached through the game's own singletons.
#include <string>
#include <vector>

#include "app/GamePaths.h"
#include "app/OnlineSettings.h"
#include "platform/Prefab.h"

class AdsManager;

namespace Platform {
class GameObject;
class LocalPurchaseStore;
class Image;
class Scene;
class Text;
}  // namespace Platform

namespace Tessary {
class CoinController;
class GameController;
class LetterWheel;
class PassingNotice;
class UIController;
}  // namespace Tessary

namespace Fernwick {
class PopupManager;
class SaveManager;
class ScreenManager;
class Screen;
class SoundManager;
}  // namespace Fernwick

class WordDefinitionManager;

namespace Quill {

class HouseAdNetwork;

struct SceneRefs {
  Platform::GameObject* root = nullptr;     // everything the game shows, under the canvas
  Platform::GameObject* screens = nullptr;  // "main", "pack", "level", "game"
  Platform::GameObject* topBar = nullptr;
  Platform::GameObject* popups = nullptr;
  Platform::GameObject* particles = nullptr;       // particle effects, above the popups
  Platform::GameObject* overlay = nullptr;         // flying coins, above the popups
  Platform::GameObject* advertisements = nullptr;  // full-screen house advertisements, above everything
  Platform::GameObject* managers = nullptr;
  WordDefinitionManager* definitions = nullptr;

  Platform::GameObject* mainScreen = nullptr;
  Platform::GameObject* packScreen = nullptr;
  Platform::GameObject* levelScreen = nullptr;
  Platform::GameObject* gameScreen = nullptr;
  Platform::GameObject* packListContent = nullptr;
  Platform::GameObject* levelListContent = nullptr;
  Platform::GameObject* wheelArea = nullptr;
  Platform::GameObject* hintSelectOverlay = nullptr;
  Platform::Text* hintSelectText = nullptr;
  Tessary::PassingNotice* lockedNotice = nullptr;
  Platform::Image* hintSelectIcon = nullptr;       // the pick button's face
  Platform::Image* multiHintSelectIcon = nullptr;  // the multi-pick button's face
  Platform::Text* hintPrice = nullptr;
  Platform::Text* pickPrice = nullptr;
  Platform::Text* multiHintPrice = nullptr;
  Platform::Text* multiPickPrice = nullptr;
  Platform::Image* backgroundImage = nullptr;
  // Top bar
  Platform::GameObject* packFadeContainer = nullptr;
  Platform::GameObject* levelFadeContainer = nullptr;
  Platform::GameObject* gameFadeContainer = nullptr;
  Platform::Image* topBarPackLogo = nullptr;
  Platform::Text* topBarCategoryText = nullptr;
  Platform::Text* topBarLevelText = nullptr;
  Platform::Text* topBarSubLevelText = nullptr;
  // Home
  Platform::GameObject* playButton = nullptr;
  Platform::Text* playButtonText = nullptr;
  Platform::Text* milesTraveledText = nullptr;
  Platform::Text* citiesVisitedText = nullptr;
  Platform::GameObject* pointsDigits = nullptr;
  Platform::Text* dailyButtonText = nullptr;
  Platform::Image* dailyButtonIcon = nullptr;
  Platform::Image* dailyButtonFace = nullptr;
  // Game: the next-level button of a finished board
  Platform::GameObject* finishedBoardNextButton = nullptr;
  Platform::Text* finishedBoardNextButtonText = nullptr;
  std::vector<Fernwick::Screen*> screenComponents;
  // List rows, built by the UI controller's pools.
  Platform::Prefab packItemTemplate, categoryItemTemplate, levelItemTemplate;

  Fernwick::SaveManager* saveManager = nullptr;
  Fernwick::SoundManager* soundManager = nullptr;
  Fernwick::PopupManager* popupManager = nullptr;
  Fernwick::ScreenManager* screenManager = nullptr;
  Tessary::GameController* gameController = nullptr;
  Tessary::UIController* uiController = nullptr;
  Tessary::CoinController* coinController = nullptr;
  Tessary::LetterWheel* letterWheel = nullptr;
  AdsManager* adsManager = nullptr;
  HouseAdNetwork* houseAds = nullptr;
  Platform::LocalPurchaseStore* purchaseStore = nullptr;
};

// What the builder needs from the outside.
struct SceneSettings {
  GamePaths paths;
  bool muted = false;
  OnlineSettings online;
  bool adsStocked = true;  // false: the ad network has nothing to show (--ads none)
};

// Builds every screen, popup and service of the game under the scene's canvas, configures them,
// and then activates the whole tree at once, so the game's creation steps find every reference
// already set.
SceneRefs BuildGameScene(Platform::Scene& scene, const SceneSettings& settings);

}  // namespace Quill
