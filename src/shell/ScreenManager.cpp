#include "shell/ScreenManager.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/UIController.h"

namespace Fernwick {

using Platform::Log::Error;
using Platform::Log::Info;

const std::string& ScreenManager::CurrentScreenId() const {
  static const std::string none;
  return currentScreen ? currentScreen->Id() : none;
}

void ScreenManager::OnStart() {
  backStack.clear();
  for (auto* screen : screens) {
    if (!screen) continue;
    screen->CG();
    screen->Initialize();
    screen->gameObject()->SetActive(true);
    screen->Hide(false, true);
  }
  Show(homeScreenId, false, true);
  OnSwitchingScreens.Raise("", homeScreenId);
  // The key is counted as it arrives and answered in this component's own update.
  backHandler_ = scene().Service<Platform::EventSystem>().onBack.Add([this] { ++backPresses_; });
}

void ScreenManager::OnDestroy() {
  if (backHandler_)
    if (auto* events = scene().FindService<Platform::EventSystem>()) events->onBack.Remove(backHandler_);
  backHandler_ = 0;
}

void ScreenManager::OnUpdate(float) {
  for (; backPresses_ > 0; --backPresses_) OnBackKey();
}

void ScreenManager::OnBackKey() {
  if (auto* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr)
    if (popups->CloseActivePopup()) return;
  if (screenTakesBack && screenTakesBack()) return;
  if (CurrentScreenId() == homeScreenId) {
    if (endApplication)
      endApplication();
    else
      Info("[ScreenController] Back on the home screen: the app would end here");
    return;
  }
  Back();
}

Screen* ScreenManager::GetScreenById(const std::string& id) const {
  for (auto* screen : screens)
    if (screen && screen->Id() == id) return screen;
  return nullptr;
}

void ScreenManager::Show(const std::string& screenId) {
  if (screenId == CurrentScreenId()) return;
  Show(screenId, false, false);
}

bool ScreenManager::SwitchRefused(const std::string& screenId) const {
  auto* ui = Tessary::UIController::Exists() ? Tessary::UIController::Instance() : nullptr;
  if (!ui || !ui->animatingTopBar) return false;
  Info("[ScreenController]: Unable to display screen ID of " + screenId + ". You're clicking too fast!");
  return true;
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
  if (SwitchRefused(screenId)) return;
  Info("[ScreenController] Showing screen " + screenId);
  Screen* next = GetScreenById(screenId);
  if (!next) {
    Error("[ScreenTransitionController] No Screen exists with the id " + screenId);
    Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
    return;
  }
  if (currentScreen) {
    std::string from = currentScreen->Id();
    currentScreen->Hide(back, immediate);
    if (!back) backStack.push_back(from);
    OnSwitchingScreens.Raise(from, screenId);
  }
  next->Show(back, immediate);
  currentScreen = next;
  OnShowingScreen.Raise(screenId);
}

void ScreenManager::Back() {
  const std::string& current = CurrentScreenId();
  if (current == "pack")
    Show("main");
  else if (current == "level" || current == "game")
    Show("pack");
}

void ScreenManager::BackTo(const std::string& screenId) {
  // A refused trip keeps the way back as it was.
  if (SwitchRefused(screenId)) return;
  while (!backStack.empty()) {
    if (backStack.back() == screenId) {
      Back();
      return;
    }
    backStack.pop_back();
  }
  Home();
}

void ScreenManager::Home() {
  if (CurrentScreenId() == homeScreenId) return;
  Show(homeScreenId, true, false);
  // Only a trip that happened forgets the way back.
  if (CurrentScreenId() == homeScreenId) backStack.clear();
}

}  // namespace Fernwick
