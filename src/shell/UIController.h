#pragma once
// Fills the non-puzzle parts of the interface: the home screen's play button and travel
// statistics, the pack, category and level lists, the top bar that fades with each screen
// switch (its animation is the guard against switching too fast), the crossfading background
// and the highlight while the player picks a hint target.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "board/ObjectPool.h"
#include "game/SingletonComponent.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Prefab.h"

namespace Platform {
class Graphic;
class Image;
class Text;
}  // namespace Platform

namespace Tessary {

class CategoryInfo;
class LevelData;
class PackInfo;
struct ActiveLevel;
class PassingNotice;
class PointTextUpdater;

class UIController : public SingletonComponent<UIController> {
 public:
  // ---- Configuration ----
  PointTextUpdater* gamePointsText = nullptr;
  Platform::Text* milesTraveledText = nullptr;
  Platform::Text* citiesVisitedText = nullptr;
  Platform::GameObject* playButton = nullptr;
  Platform::Text* playButtonText = nullptr;
  Platform::Image* backgroundImage = nullptr;
  std::string mainBackgroundSprite;
  float backgroundFadeDuration = 0.35f;
  Platform::Prefab packItemUITemplate;   // builds a PackItemUI
  Platform::Prefab categoryItemUI;       // builds a CategoryItemUI
  Platform::Prefab levelItemUITemplate;  // builds a LevelItemUI
  Platform::GameObject* packListContainer = nullptr;
  Platform::GameObject* levelListContainer = nullptr;
  Platform::Text* coinsPerHintText = nullptr;
  Platform::Text* coinsPerMultiHintText = nullptr;
  Platform::Text* coinsPerTargetHintText = nullptr;
  Platform::Text* coinsPerTargetMultiHintText = nullptr;
  Platform::Color hintSelectIconNormalColor{1, 1, 1, 1};
  Platform::Color hintSelectIconActiveColor{1, 1, 1, 1};
  Platform::Image* hintSelectIcon = nullptr;
  Platform::Image* multHintSelectIcon = nullptr;
  Platform::GameObject* hintSelectOverlay = nullptr;
  // One line on the dimmed screen while a target is chosen, worded for the pick or the
  // multi-pick (optional).
  Platform::Text* hintSelectText = nullptr;
  std::string pickInstruction = "Tap a tile to reveal it";
  std::string multiPickInstruction = "Tap a tile to reveal it and its neighbors";
  Platform::Image* topBarPackLogo = nullptr;
  Platform::Text* topBarCategoryText = nullptr;
  Platform::Text* topBarLevelText = nullptr;
  Platform::Text* topBarSubLevelText = nullptr;
  float topBarAnimDuration = 0.35f;
  Platform::GameObject* mainFadeContainer = nullptr;
  Platform::GameObject* packFadeContainer = nullptr;
  Platform::GameObject* levelFadeContainer = nullptr;
  // The game screen's top-bar group (its buttons are locked while a level completes).
  Platform::GameObject* gameFadeContainer = nullptr;
  // The game screen's next-level button, shown only on a finished board, and its caption.
  Platform::GameObject* finishedBoardNextButton = nullptr;
  Platform::Text* finishedBoardNextButtonText = nullptr;
  // The home screen's daily puzzle button: its caption, icon and face, as they look before and
  // after today's puzzle is solved.
  struct DailyButtonLook {
    std::string caption;
    std::string icon;
    Platform::Color face{1, 1, 1, 1};
  };
  Platform::Text* dailyButtonText = nullptr;
  Platform::Image* dailyButtonIcon = nullptr;
  Platform::Image* dailyButtonFace = nullptr;
  DailyButtonLook dailyButtonOpen{"DAILY PUZZLE", "", {1, 1, 1, 1}};
  DailyButtonLook dailyButtonSolved{"SOLVED TODAY", "", {1, 1, 1, 1}};
  // Says what to finish first when a locked category or level is tapped (optional).
  PassingNotice* lockedNotice = nullptr;
  // Room left above the list item that a list opens at.
  float listScrollMargin = 30;
  // An animated effect per background picture, made when that background is shown.
  std::map<std::string, Platform::Prefab> backgroundFXMap;

  // ---- State ----
  ObjectPool packItemUIPool, categoryItemUIPool, levelItemUIPool;
  PackInfo* selectedPackInfo = nullptr;
  CategoryInfo* selectedCategoryInfo = nullptr;
  Platform::Image* backgroundCopy = nullptr;
  bool animatingTopBar = false;
  Platform::GameObject* backgroundFX = nullptr;

  void UpdateUI();
  void OnNewLevelStarted();
  void UpdatePlayerSelectingHint();
  void UpdatePlayerSelectingMultiHint();
  void OnMainScreenPlayClicked();
  void OnCategorySelected(PackInfo& packInfo, int categoryIndex);
  void OnLevelSelected(int index, const std::any& data);
  void OnScreenShowing(const std::string& screenId);
  void OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId);
  void SetBackground(const std::string& backgroundSprite);
  void UpdatePackListItems();
  void UpdateLevelListItems();
  void UpdateMilesTraveled();
  void UpdateCitiesVisited();
  // The daily button in its open or solved look.
  void UpdateDailyButton();
  // A finished level stays on the game screen: its title comes back and the next-level button
  // (reading `nextCaption`) shows until the next level starts or the player leaves.
  void ShowFinishedBoard(const std::string& nextCaption);
  void HideFinishedBoard();
  std::shared_ptr<LevelData> GetNextLevelData() const;
  // A tap on a locked category or level: "Finish level 54 first".
  void OnLockedItemTapped();
  std::string LockedNoticeText() const;

  // "999", "1,000", "12,345".
  static std::string GroupDigits(int value);
  // The sprite the background shows now.
  std::string DisplayedBackground() const;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
  void OnDestroy() override;

 private:
  void SelectActiveLevel();
  // Fades in the top-bar group of `toScreenId`; false for an unknown screen.
  bool ShowTopBarOf(const std::string& toScreenId);
  void ShowPlayButton();
  void ShowPointsNow();
  void FadeIn(Platform::GameObject* group);
  void FadeOut(Platform::GameObject* group);
  void FadeGraphic(Platform::Graphic* graphic, float from, float to);
  void UpdateSelectingIcon(Platform::Image* icon, bool selecting);
  void UpdateSelectInstruction();
  // The game screen's top bar: "<pack> <level number>" over the pack's sub-name; for a daily
  // puzzle its name over its date.
  void ShowLevelTitle(const ActiveLevel& level);

  // Opens a list at `item` (or at its top when there is none), now when its screen is awake or
  // once it is: a hidden list sleeps and its layout settles only then.
  bool ScrollList(Platform::GameObject* container, Platform::GameObject* item);

  unsigned long long showingHandler_ = 0, switchingHandler_ = 0;
  // The pack item of the next level to play and the current level's item, from the last builds.
  Platform::GameObject* nextPackItem_ = nullptr;
  Platform::GameObject* currentLevelItem_ = nullptr;
  // The lists to open at those items when their screens wake.
  bool scrollPackList_ = false, scrollLevelList_ = false;
};

}  // namespace Tessary
