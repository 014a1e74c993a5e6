/*
 * Moves between full-screen pages by hiding the old one, announcing the switch and showing the new
 * one. Navigation goes through the three-argument Show, which can refuse or fail and then leaves
 * the current screen in place. Back keys are queued by event handlers and answered in OnUpdate,
 * where OnBackKey offers a press to the overlay, the popups and the screen before it navigates or
 * ends the app.
 */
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
  // With no current screen yet, Show skips its own announcement, so listeners are told here, with
  // an empty id as the screen left.
  OnSwitchingScreens.Raise("", homeScreenId);
  // The key is counted as it arrives and answered in this component's own update. The window
  // sends Escape as the key "Escape" and then the back key in the same frame; a phone's back
  // key comes alone.
  auto& events = scene().Service<Platform::EventSystem>();
  keyHandler_ = events.onKey.Add([this](const std::string& key) {
    if (key == "Escape") escapeKeyPending_ = true;
  });
  backHandler_ = events.onBack.Add([this] {
    // The mark is stored and cleared, so one Escape counts for one press: Escape, back, back
    // queues true, false.
    backPresses_.push_back(escapeKeyPending_);
    escapeKeyPending_ = false;
  });
}

void ScreenManager::OnDestroy() {
  // The event system may be gone at teardown, hence the lookup that can yield null. The handlers
  // capture this and must be removed.
  if (auto* events = scene().FindService<Platform::EventSystem>()) {
    if (backHandler_) events->onBack.Remove(backHandler_);
    if (keyHandler_) events->onKey.Remove(keyHandler_);
  }
  backHandler_ = keyHandler_ = 0;
}

void ScreenManager::OnUpdate(float) {
  std::vector<bool> presses;
  // Emptied before any press is answered, so one that arrives meanwhile waits for the next update
  // and cannot change the list being walked.
  presses.swap(backPresses_);
  // An Escape key with no back key after it is not a back press.
  escapeKeyPending_ = false;
  for (bool escape : presses) OnBackKey(escape);
}

bool ScreenManager::QuitQuestionOnTop() const {
  if (quitConfirmPopupId.empty() || !PopupManager::Exists()) return false;
  auto* popups = PopupManager::Instance();
  Popup* question = popups->GetPopupById(quitConfirmPopupId);
  return question && !popups->activePopups.empty() && popups->activePopups.back() == question;
}

void ScreenManager::EndApplication() {
  if (endApplication)
    endApplication();
  else
    Info("[ScreenController] Back on the home screen: the app would end here");
}

void ScreenManager::OnBackKey(bool escape) {
  if (overlayTakesBack && overlayTakesBack()) return;
  // This must precede CloseActivePopup: a second Escape confirms the question, while a device back
  // key goes on to close a popup.
  if (escape && QuitQuestionOnTop()) {
    EndApplication();
    return;
  }
  auto* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr;
  if (popups && popups->CloseActivePopup()) return;
  if (screenTakesBack && screenTakesBack()) return;
  if (CurrentScreenId() == homeScreenId) {
    // A desktop player presses Escape to leave a screen and may press it once too often.
    if (escape && popups && !quitConfirmPopupId.empty() && popups->GetPopupById(quitConfirmPopupId))
      popups->Show(quitConfirmPopupId);
    else
      EndApplication();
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
  // Looked up before the old screen is hidden, so an unknown id is logged and the player keeps the
  // current page.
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
  // OnSwitchingScreens was raised while the old screen was still current; OnShowingScreen comes
  // after this line, so its listeners already read the new id.
  currentScreen = next;
  OnShowingScreen.Raise(screenId);
}

void ScreenManager::Back() {
  // The target depends on the current id alone, not on backStack; an id outside the map does
  // nothing.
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
  // The stack held no such id and is empty by now, so the trip ends at home.
  Home();
}

void ScreenManager::Home() {
  if (CurrentScreenId() == homeScreenId) return;
  // Passing back as true keeps the screen being left off the stack.
  Show(homeScreenId, true, false);
  // Only a trip that happened forgets the way back.
  if (CurrentScreenId() == homeScreenId) backStack.clear();
}

}  // namespace Fernwick
