/*
 * Keeps the menus, the top bar and the backdrop in step with the game controller's progress. The
 * lists are rebuilt from pooled items when a level starts, and the level list also when a category
 * is chosen. A tap on an item comes back through a callback, which picks a category or starts a
 * level and then asks the screen manager for the next screen. The manager's events drive the rest:
 * one crossfades the top-bar groups, the other refreshes backdrop, points and travel figures. A
 * level must be started before the game screen is shown, because its title comes from the active
 * level.
 */
#include "shell/UIController.h"

#include "game/ActiveLevel.h"
#include "game/DailyPuzzle.h"
#include "game/GameController.h"
#include "game/PackInfo.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"
#include "platform/TweenService.h"
#include "services/Analytics.h"
#include "shell/AnimationStyle.h"
#include "shell/CategoryItemUI.h"
#include "shell/LevelItemUI.h"
#include "shell/PackItemUI.h"
#include "shell/PassingNotice.h"
#include "shell/PointTextUpdater.h"
#include "shell/ScreenManager.h"

namespace Tessary {

namespace {
// Looked up at each use instead of being cached, so no pointer to a controller that has gone is
// kept. Callers must handle null.
GameController* Controller() { return GameController::Exists() ? GameController::Instance() : nullptr; }

void SetText(Platform::Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

// FadeOut turns a group's buttons off so that they take no taps while fading; FadeIn has to turn
// them on again.
void SetButtonsInteractable(Platform::GameObject* group, bool interactable) {
  if (!group) return;
  std::vector<Platform::Button*> buttons;
  group->GetComponentsInChildren<Platform::Button>(buttons, true);
  for (auto* b : buttons) b->SetInteractable(interactable);
}

// A missing key reads as 0, so the main screen's top-bar group takes no part in the fades until 1
// has been stored.
bool FirstPlayed() { return Platform::KeyValueStore::Instance().GetInt("first_played", 0) == 1; }
}  // namespace

// A comma goes in wherever the digits still to come are a multiple of three: for 12345 that is at
// i = 2, with three left, giving "12,345". The sign is taken off first and put back at the end, so
// it never counts as a digit.
std::string UIController::GroupDigits(int value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

void UIController::OnStart() {
  auto* controller = Controller();
  // One item of each made up front; a scene without a template simply has no such list.
  packItemUIPool = ObjectPool(packItemUITemplate, packItemUITemplate ? 1 : 0,
                              ObjectPool::CreatePoolContainer(gameObject(), "pack_item_pool_container"));
  categoryItemUIPool = ObjectPool(categoryItemUI, categoryItemUI ? 1 : 0,
                                  ObjectPool::CreatePoolContainer(gameObject(), "category_item_pool_container"));
  levelItemUIPool = ObjectPool(levelItemUITemplate, levelItemUITemplate ? 1 : 0,
                               ObjectPool::CreatePoolContainer(gameObject(), "level_item_pool_container"));
  // The selection has to be set before UpdateUI builds the level list from it, and the pools above
  // have to exist before either list takes items from them.
  SelectActiveLevel();
  ShowPointsNow();
  if (controller) {
    SetText(coinsPerHintText, std::to_string(controller->CoinCostPerHint()));
    SetText(coinsPerMultiHintText, std::to_string(controller->CoinCostPerMultiHint()));
    SetText(coinsPerTargetHintText, std::to_string(controller->CoinCostPerTargetHint()));
    SetText(coinsPerTargetMultiHintText, std::to_string(controller->CoinCostPerTargetMultiHint()));
  }
  UpdateUI();
  ShowPlayButton();
  if (auto* screens = Fernwick::ScreenManager::Instance()) {
    // Both handlers capture a raw `this`. The returned handles are kept so that OnDestroy can
    // remove them before this object goes.
    showingHandler_ = screens->OnShowingScreen.Add([this](const std::string& id) { OnScreenShowing(id); });
    switchingHandler_ = screens->OnSwitchingScreens.Add(
        [this](const std::string& from, const std::string& to) { OnSwitchingScreens(from, to); });
    // The screens may have started first and shown the home screen before anyone listened:
    // give it its top-bar group and its travel figures now. The start switch comes from no
    // screen and is not the player's, so it sets no guard.
    if (const std::string& current = screens->CurrentScreenId(); !current.empty()) {
      // A copy keeps the id steady through both calls, even if the manager's own string changes
      // meanwhile.
      const std::string shown = current;
      ShowTopBarOf(shown);
      OnScreenShowing(shown);
    }
  }
}

void UIController::OnDestroy() {
  if (!Fernwick::ScreenManager::Exists()) return;
  auto* screens = Fernwick::ScreenManager::Instance();
  screens->OnShowingScreen.Remove(showingHandler_);
  screens->OnSwitchingScreens.Remove(switchingHandler_);
}

// Without an active level the previous selection stays. The selection is held as plain pointers
// into pack data that this class does not own.
void UIController::SelectActiveLevel() {
  auto* controller = Controller();
  if (!controller || !controller->CurrentActiveLevel()) return;
  selectedPackInfo = controller->CurrentActiveLevel()->packInfo;
  selectedCategoryInfo = controller->CurrentActiveLevel()->categoryInfo;
}

void UIController::ShowPointsNow() {
  if (auto* controller = Controller(); controller && gamePointsText)
    gamePointsText->UpdateText(controller->GamePoints(), true, false, false);
}

void UIController::ShowPlayButton() {
  auto* controller = Controller();
  if (playButton && controller) playButton->SetActive(!controller->LastLevelCompleted());
}

std::shared_ptr<LevelData> UIController::GetNextLevelData() const {
  auto* controller = Controller();
  if (!controller) return nullptr;
  return controller->GetLevelData(controller->NextPackIndex(), controller->NextCategoryIndex(),
                                  controller->NextLevelIndex());
}

// Once the last level is completed the play button keeps its old caption; hiding the button is
// left to ShowPlayButton. Both lists are rebuilt in either case.
void UIController::UpdateUI() {
  auto* controller = Controller();
  if (controller && !controller->LastLevelCompleted())
    if (auto next = GetNextLevelData()) SetText(playButtonText, "LEVEL " + std::to_string(next->GameLevelNumber));
  UpdatePackListItems();
  UpdateLevelListItems();
}

void UIController::UpdatePackListItems() {
  // Category items are handed out by the pack items during Setup, so both pools are refilled
  // before any pack is laid out again.
  packItemUIPool.ReturnAllObjectsToPool();
  categoryItemUIPool.ReturnAllObjectsToPool();
  // The old item is back in the pool and may soon stand for another pack, so the scroll target is
  // cleared until the loop finds the new one.
  nextPackItem_ = nullptr;
  auto* controller = Controller();
  if (!controller) return;
  int next = controller->NextPackIndex();
  bool lastDone = controller->LastLevelCompleted();
  auto& packs = controller->PackInfos();
  auto weak = WeakAs<UIController>();
  for (int p = 0; p < int(packs.size()); ++p) {
    PackInfo& pack = packs[size_t(p)];
    // Nameless packs get no item but still use up their index, which keeps p comparable with
    // NextPackIndex.
    if (pack.packName.empty()) continue;
    auto* item = packItemUIPool.GetObject<PackItemUI>(packListContainer);
    if (!item) continue;
    // With next = 2, packs 0 and 1 are completed, pack 2 is open and pack 3 onwards is locked.
    // Pack 2 itself counts as completed only when the last level is done.
    bool locked = p > next;
    bool completed = p < next ? true : lastDone;
    item->Setup(pack, categoryItemUIPool, locked, completed, controller->NextCategoryIndex());
    // Items keep their callbacks, so these hold the controller weakly and do nothing once it is
    // gone.
    item->OnCategorySelected = [weak](PackInfo& packInfo, int categoryIndex) {
      if (auto* self = weak.Get()) self->OnCategorySelected(packInfo, categoryIndex);
    };
    item->OnLockedCategoryTapped = [weak] {
      if (auto* self = weak.Get()) self->OnLockedItemTapped();
    };
    if (p == next) nextPackItem_ = item->gameObject();
  }
}

void UIController::UpdateLevelListItems() {
  levelItemUIPool.ReturnAllObjectsToPool();
  currentLevelItem_ = nullptr;
  // With nothing selected the list stays empty, since its items have already gone back to the
  // pool.
  if (!selectedPackInfo || !selectedCategoryInfo) return;
  auto* controller = Controller();
  const auto& levels = selectedCategoryInfo->LevelDatas;
  auto weak = WeakAs<UIController>();
  for (int i = 0; i < int(levels.size()); ++i) {
    if (!levels[size_t(i)]) continue;
    auto* item = levelItemUIPool.GetObject<LevelItemUI>(levelListContainer);
    if (!item) continue;
    item->Setup(*levels[size_t(i)], selectedPackInfo->lineColor);
    // This is the position in LevelDatas, with null entries counted, because OnLevelSelected
    // passes it on to StartLevel unchanged.
    item->Index = i;
    item->OnListItemClicked = [weak](int index, const std::any& data) {
      if (auto* self = weak.Get()) self->OnLevelSelected(index, data);
    };
    item->OnLockedItemClicked = [weak](int, const std::any&) {
      if (auto* self = weak.Get()) self->OnLockedItemTapped();
    };
    const LevelData& level = *levels[size_t(i)];
    // If several levels are unlocked and unfinished, the last one in the list becomes the scroll
    // target. If none is, it stays null and ScrollList goes to the list itself.
    if (controller && !controller->IsLevelLocked(level) && !controller->IsLevelCompleted(level))
      currentLevelItem_ = item->gameObject();
  }
}

// Names the next level's own number when its data can be found. Otherwise it counts on from the
// last completed one: after level 7 the notice reads "Finish level 8 first". Without a controller
// it asks for level 1.
std::string UIController::LockedNoticeText() const {
  auto* controller = Controller();
  int next = controller ? controller->LastCompletedLevelNumber() + 1 : 1;
  if (auto data = GetNextLevelData()) next = data->GameLevelNumber;
  return "Finish level " + std::to_string(next) + " first";
}

void UIController::OnLockedItemTapped() {
  if (lockedNotice) lockedNotice->Show(LockedNoticeText());
}

// False means the list is not visible yet and the caller should try again. Once it is visible the
// result is true, even when no scroll view encloses it, so a request cannot stay pending for ever.
// Without an item the container itself is the target, with no margin.
bool UIController::ScrollList(Platform::GameObject* container, Platform::GameObject* item) {
  if (!container || !container->activeInHierarchy()) return false;
  if (auto* view = Platform::ScrollView::Enclosing(container))
    view->ScrollTo(item ? *item : *container, item ? listScrollMargin : 0);
  return true;
}

// Scroll requests are made while the target screen may still be hidden, so each flag stays up from
// frame to frame until its list is active.
void UIController::OnUpdate(float) {
  if (scrollPackList_ && ScrollList(packListContainer, nextPackItem_)) scrollPackList_ = false;
  if (scrollLevelList_ && ScrollList(levelListContainer, currentLevelItem_)) scrollLevelList_ = false;
}

void UIController::OnCategorySelected(PackInfo& packInfo, int categoryIndex) {
  if (categoryIndex < 0 || categoryIndex >= int(packInfo.categoryInfos.size())) return;
  selectedPackInfo = &packInfo;
  // This points into the pack's own vector, so adding or removing categories there would leave the
  // selection dangling.
  selectedCategoryInfo = &packInfo.categoryInfos[size_t(categoryIndex)];
  SetBackground(selectedCategoryInfo->background);
  UpdateLevelListItems();
  // Another category's list must not open where the last one was left.
  scrollLevelList_ = true;
  if (auto* screens = Fernwick::ScreenManager::Instance()) screens->Show("level");
}

namespace {
// Whether a start asked of the controller started a level: each start makes a new active level.
bool Started(const GameController* controller, const std::shared_ptr<ActiveLevel>& before) {
  // Compares identity, not content, so replaying the same level counts as a start. The caller's
  // shared pointer keeps the old level alive, so a new one cannot take over its address and be
  // mistaken for it.
  if (controller && controller->CurrentActiveLevel() != before) return true;
  Platform::Log::Warning("[UIController] No level could be started; the game screen stays closed");
  return false;
}
}  // namespace

void UIController::OnLevelSelected(int index, const std::any&) {
  auto* screens = Fernwick::ScreenManager::Instance();
  // A level starts only when the game screen will show it.
  if (screens && screens->SwitchRefused("game")) return;
  auto* controller = Controller();
  if (!controller || !selectedPackInfo || !selectedCategoryInfo) return;
  // Has to be taken before StartLevel, as Started can only tell a new level by comparing with the
  // one that was active earlier.
  auto before = controller->CurrentActiveLevel();
  controller->StartLevel(*selectedPackInfo, *selectedCategoryInfo, index);
  // The game screen never opens without a level on it.
  if (!Started(controller, before)) return;
  if (screens) screens->Show("game");
}

void UIController::OnMainScreenPlayClicked() {
  auto* screens = Fernwick::ScreenManager::Instance();
  // Asked before StartLevel, so a refused switch leaves the current level untouched.
  if (screens && screens->SwitchRefused("game")) return;
  auto* controller = Controller();
  if (!controller) return;
  auto before = controller->CurrentActiveLevel();
  controller->StartLevel(controller->NextPackIndex(), controller->NextCategoryIndex(), controller->NextLevelIndex());
  if (!Started(controller, before)) return;
  if (screens) screens->Show("game");
  // Reached only after a level has really started; refused or failed taps are not recorded.
  Analytics::RecordEvent({"guiInteraction",
                          {{"guiLocation", std::string("MainScreen")},
                           {"guiName", std::string("playButton")},
                           {"guiParam", std::string()}}});
}

// The selection is refreshed first because the backdrop and the level list both follow it.
// UpdateUI comes last and rebuilds the lists for the new progress.
void UIController::OnNewLevelStarted() {
  SelectActiveLevel();
  auto* controller = Controller();
  if (controller && controller->CurrentActiveLevel()) ShowLevelTitle(*controller->CurrentActiveLevel());
  if (selectedCategoryInfo) SetBackground(selectedCategoryInfo->background);
  HideFinishedBoard();
  UpdateUI();
}

void UIController::OnScreenShowing(const std::string& screenId) {
  auto* screens = Fernwick::ScreenManager::Instance();
  // Without a screen manager to name the home screen, "main" is taken as home. Screens other than
  // home and "pack" keep their backdrop and figures as they are.
  bool home = screens ? screenId == screens->HomeScreenId() : screenId == "main";
  if (!home && screenId != "pack") return;
  SetBackground(mainBackgroundSprite);
  ShowPointsNow();
  UpdateMilesTraveled();
  UpdateCitiesVisited();
  ShowPlayButton();
  UpdateDailyButton();
}

void UIController::UpdateCitiesVisited() {
  auto* controller = Controller();
  // The pack being played counts as visited, so index 0 gives "1 City" and index 2 gives "3
  // Cities".
  int cities = (controller ? controller->NextPackIndex() : 0) + 1;
  // "1 Cities" is plainly wrong English: one city is singular.
  SetText(citiesVisitedText, std::to_string(cities) + (cities == 1 ? " City\nVisited" : " Cities\nVisited"));
}

void UIController::UpdateMilesTraveled() {
  auto* controller = Controller();
  if (!controller) return;
  int total = 0;
  for (const auto& pack : controller->PackInfos())
    for (const auto& category : pack.categoryInfos) {
      // A category is judged by its first level alone and adds its whole distance or nothing. One
      // without levels, or with a null first entry, adds nothing.
      if (category.LevelDatas.empty() || !category.LevelDatas.front()) continue;
      const LevelData& first = *category.LevelDatas.front();
      if (first.PackIndex <= controller->NextPackIndex() && first.CategoryIndex <= controller->NextCategoryIndex() &&
          first.LevelIndex <= controller->NextLevelIndex())
        total += category.distanceTo;
    }
  std::string figure = total < 1000 ? std::to_string(total) : GroupDigits(total);
  SetText(milesTraveledText, figure + " Miles\nTraveled");
}

// Once the copy exists it carries the newest picture, even while still fading in; the base image
// underneath holds the one before.
std::string UIController::DisplayedBackground() const {
  if (backgroundCopy) return backgroundCopy->sprite();
  return backgroundImage ? backgroundImage->sprite() : std::string();
}

// Crossfades with two layers: the base shows the old picture while the copy fades in above it with
// the new one. Asking for the picture already on display returns early, so its fade and its
// effects are not restarted.
void UIController::SetBackground(const std::string& backgroundSprite) {
  if (!backgroundImage) return;
  if (DisplayedBackground() == backgroundSprite) return;
  if (!backgroundCopy) {
    auto* copyObject = scene().CreateObject("background_copy", backgroundImage->gameObject());
    copyObject->rect().SetStretch();
    // Under everything else inside the background (its effects), over the base picture.
    copyObject->SetAsFirstSibling();
    backgroundCopy = copyObject->AddComponent<Platform::Image>();
    // The copy covers the whole background, so it must not catch taps meant for what lies beneath.
    backgroundCopy->raycastTarget = false;
    backgroundCopy->SetShape(backgroundImage->shape());
  } else {
    // The copy's picture moves down to the base before the copy turns transparent below; otherwise
    // an older picture would show through. If the last fade was still running, its picture jumps
    // to full strength here.
    backgroundImage->SetSprite(backgroundCopy->sprite());
  }
  // Effects belong to one picture. The old ones go even when the new picture has none, and
  // backgroundFX is then left null.
  if (backgroundFX) scene().Destroy(backgroundFX);
  backgroundFX = nullptr;
  auto fx = backgroundFXMap.find(backgroundSprite);
  if (fx != backgroundFXMap.end() && fx->second) backgroundFX = fx->second.Build(backgroundImage->gameObject());

  backgroundCopy->SetSprite(backgroundSprite);
  backgroundCopy->SetColor({1, 1, 1, 0});
  auto& tweens = scene().Service<Platform::TweenService>();
  // A fade still running from the previous change would go on driving the same colour against the
  // new one.
  tweens.Cancel(backgroundCopy->gameObject());
  tweens.TweenColor(backgroundCopy, {1, 1, 1, 1}, backgroundFadeDuration).SetEase(Platform::Ease::Linear);
}

void UIController::FadeIn(Platform::GameObject* group) {
  if (!group) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  tweens.Cancel(group);  // also a deactivation still pending from the last switch
  SetButtonsInteractable(group, true);
  auto* fade = group->GetOrAddComponent<Platform::FadeGroup>();
  // Set to 0 before the group is activated, so it is not seen at full strength first. A group that
  // was partly visible also starts again from 0.
  fade->SetAlpha(0);
  auto t = tweens.Alpha(fade, 1, topBarAnimDuration);
  Fernwick::ApplyStyle(t, Fernwick::AnimationStyle::EaseOut, {});
  group->SetActive(true);
}

void UIController::FadeOut(Platform::GameObject* group) {
  if (!group) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  tweens.Cancel(group);
  SetButtonsInteractable(group, false);
  auto* fade = group->GetOrAddComponent<Platform::FadeGroup>();
  fade->SetAlpha(1);
  auto t = tweens.Alpha(fade, 0, topBarAnimDuration);
  Fernwick::ApplyStyle(t, Fernwick::AnimationStyle::EaseOut, {});
  // The group may be destroyed before the delay is over, so the call checks a weak reference.
  auto weak = group->GetWeak();
  // Deactivating waits for the fade to finish. The call is tied to the group, so FadeIn's Cancel
  // drops it too; otherwise returning quickly to a screen would hide the group that had just come
  // back.
  tweens.DelayedCall(
      topBarAnimDuration,
      [weak] {
        if (auto* g = weak.Get()) g->SetActive(false);
      },
      group);
}

void UIController::FadeGraphic(Platform::Graphic* graphic, float from, float to) {
  if (!graphic) return;
  auto& tweens = scene().Service<Platform::TweenService>();
  graphic->SetAlpha(from);
  auto t = tweens.Alpha(graphic, to, topBarAnimDuration);
  Fernwick::ApplyStyle(t, Fernwick::AnimationStyle::EaseOut, {});
}

// Brings in the new screen's top-bar group, then sends the old one out. An unknown id on either
// side is only logged: the other side still fades and the guard is still set.
void UIController::OnSwitchingScreens(const std::string& fromScreenId, const std::string& toScreenId) {
  if (!ShowTopBarOf(toScreenId)) Platform::Log::Info("[UIController]: Error! Invalid toScreenID! (" + toScreenId + ")");
  if (lockedNotice) lockedNotice->HideNow();
  // The destinations open at the pack being played; coming back from a category keeps the
  // place the player chose.
  if (toScreenId == "pack" && fromScreenId != "level") scrollPackList_ = true;

  if (fromScreenId == "main") {
    if (FirstPlayed()) FadeOut(mainFadeContainer);
  } else if (fromScreenId == "pack") {
    FadeOut(packFadeContainer);
    FadeGraphic(topBarPackLogo, 1, 0);
  } else if (fromScreenId == "level") {
    FadeOut(levelFadeContainer);
    FadeGraphic(topBarCategoryText, 1, 0);
  } else if (fromScreenId == "game") {
    // The next button is hidden at once instead of fading out with the rest of the group.
    HideFinishedBoard();
    FadeOut(gameFadeContainer);
    FadeGraphic(topBarLevelText, 1, 0);
    FadeGraphic(topBarSubLevelText, 1, 0);
  } else {
    Platform::Log::Info("[UIController]: Error! Invalid fromScreenId! (" + fromScreenId + ")");
  }

  animatingTopBar = true;
  // Drops the timer of an earlier switch. Without this, a second switch halfway through the first
  // would lose its guard after half the duration, when the old timer fired.
  CancelInvokes();
  Invoke([this] { animatingTopBar = false; }, topBarAnimDuration);
}

// False means only that the id is unknown. "main" returns true even before the first play, when
// nothing is faded in.
bool UIController::ShowTopBarOf(const std::string& toScreenId) {
  auto* controller = Controller();
  auto active = controller ? controller->CurrentActiveLevel() : nullptr;
  if (toScreenId == "main") {
    if (FirstPlayed()) FadeIn(mainFadeContainer);
  } else if (toScreenId == "pack") {
    FadeIn(packFadeContainer);
    FadeGraphic(topBarPackLogo, 0, 1);
  } else if (toScreenId == "level") {
    FadeIn(levelFadeContainer);
    if (selectedCategoryInfo) SetText(topBarCategoryText, selectedCategoryInfo->displayName);
    FadeGraphic(topBarCategoryText, 0, 1);
  } else if (toScreenId == "game") {
    FadeIn(gameFadeContainer);
    // The title is filled in only if a level is already active, which is why the level starts
    // before this screen is asked for.
    if (active) ShowLevelTitle(*active);
    FadeGraphic(topBarLevelText, 0, 1);
    FadeGraphic(topBarSubLevelText, 0, 1);
  } else {
    return false;
  }
  return true;
}

void UIController::ShowLevelTitle(const ActiveLevel& level) {
  // An incomplete level leaves the previous title standing.
  if (!level.packInfo || !level.levelData) return;
  const PackInfo& pack = *level.packInfo;
  if (DailyPuzzle::IsDailyPuzzle(level)) {
    SetText(topBarLevelText, DailyPuzzle::Title(pack));
    SetText(topBarSubLevelText, DailyPuzzle::DateOf(*level.levelData, Platform::Clock::Now()));
    return;
  }
  // A pack called "North" with level 12 reads "North 12", using the game-wide level number and not
  // the position within the category.
  SetText(topBarLevelText, pack.packName + " " + std::to_string(level.levelData->GameLevelNumber));
  SetText(topBarSubLevelText, pack.subName);
}

// The game group is faded in again only when it is not fully visible, since FadeIn starts from 0
// and would make a visible board blink. The caption is set before the button appears, and FadeIn
// also makes the button active and tappable.
void UIController::ShowFinishedBoard(const std::string& nextCaption) {
  // The completion sequence faded the title out; the board is the level's again.
  if (gameFadeContainer && Platform::FadeGroup::EffectiveAlpha(gameFadeContainer) < 1) FadeIn(gameFadeContainer);
  SetText(finishedBoardNextButtonText, nextCaption);
  FadeIn(finishedBoardNextButton);
}

void UIController::HideFinishedBoard() {
  if (!finishedBoardNextButton) return;
  // Stops a fade-in that is still running. The alpha stays where it was, which does no harm
  // because FadeIn starts from 0 again.
  scene().Service<Platform::TweenService>().Cancel(finishedBoardNextButton);
  finishedBoardNextButton->SetActive(false);
}

// Without a controller the button takes its open look. An empty icon name keeps the current
// sprite, while caption and colour are set from the chosen look.
void UIController::UpdateDailyButton() {
  auto* controller = Controller();
  const DailyButtonLook& look =
      controller && controller->IsTodaysDailyPuzzleSolved() ? dailyButtonSolved : dailyButtonOpen;
  SetText(dailyButtonText, look.caption);
  if (dailyButtonIcon && !look.icon.empty()) dailyButtonIcon->SetSprite(look.icon);
  if (dailyButtonFace) dailyButtonFace->SetColor(look.face);
}

// Lifts the icon above the dimming overlay while a hint is being picked and puts it back below
// afterwards, by changing its place among its siblings. Without an overlay only the tint changes.
void UIController::UpdateSelectingIcon(Platform::Image* icon, bool selecting) {
  if (!icon) return;
  icon->SetColor(selecting ? hintSelectIconActiveColor : hintSelectIconNormalColor);
  if (!hintSelectOverlay) return;
  auto* object = icon->gameObject();
  // Sibling indices can only be compared under the same parent; an icon elsewhere keeps its place.
  if (object->parent() == hintSelectOverlay->parent()) {
    int overlay = hintSelectOverlay->SiblingIndex();
    int own = object->SiblingIndex();
    // Indices as they are once the icon has left its place.
    int target = selecting ? (own < overlay ? overlay : overlay + 1) : (own < overlay ? overlay - 1 : overlay);
    // Taking the icon out shifts later siblings down by one. With the icon at 2 and the overlay at
    // 5, the overlay drops to 4, so target 5 lands just above it. Going back from 5 with the
    // overlay at 4, target 4 pushes the overlay up to 5 again.
    object->SetSiblingIndex(target);
  }
  hintSelectOverlay->SetActive(selecting);
}

void UIController::UpdateSelectInstruction() {
  auto* controller = Controller();
  if (!hintSelectText || !controller) return;
  // With both armed a tapped tile serves the pick.
  SetText(hintSelectText, controller->PlayerSelectingHint() ? pickInstruction : multiPickInstruction);
}

// Reads the controller's flag instead of taking it as an argument, so it has to be called after
// the flag has changed.
void UIController::UpdatePlayerSelectingHint() {
  auto* controller = Controller();
  UpdateSelectingIcon(hintSelectIcon, controller && controller->PlayerSelectingHint());
  UpdateSelectInstruction();
}

// Shares the overlay and the instruction line with the single hint; only the icon is its own.
void UIController::UpdatePlayerSelectingMultiHint() {
  auto* controller = Controller();
  UpdateSelectingIcon(multHintSelectIcon, controller && controller->PlayerSelectingMultiHint());
  UpdateSelectInstruction();
}

}  // namespace Tessary
