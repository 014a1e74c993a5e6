/*
 * Finds popups by id in popupInfos and keeps the open ones in activePopups in opening order, so
 * the back key reaches the newest. Show adds the entry and then opens the popup. A popup that
 * closes itself leaves the list through Popup::OnHiding, which calls OnPopupHidden.
 */
#include "shell/PopupManager.h"

#include <algorithm>

#include "game/GameController.h"
#include "platform/Log.h"

namespace Fernwick {

namespace {
void LogMissing(const std::string& id) {
  Platform::Log::Error("[PopupController] Popup with id " + id + " does not exist");
}
}  // namespace

void PopupManager::OnCreate() {
  SingletonComponent<PopupManager>::OnCreate();
  for (auto& info : popupInfos)
    if (info.popup) info.popup->Initialize();
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
  // The first entry with the id wins. Its popup may be null, which Show and Hide treat like an
  // unknown id.
  for (const auto& info : popupInfos)
    if (info.popupId == id) return info.popup;
  return nullptr;
}

void PopupManager::Show(const std::string& id) { Show(id, std::nullopt, nullptr); }
void PopupManager::Show(const std::string& id, std::optional<PopupData> inData) {
  Show(id, std::move(inData), nullptr);
}

void PopupManager::Show(const std::string& id, std::optional<PopupData> inData, PopupClosed popupClosed) {
  Popup* popup = GetPopupById(id);
  if (!popup) {
    LogMissing(id);
    return;
  }
  // A popup asked for again while open stays one entry: a second one would outlive its close
  // and leave the back key closing nothing for good.
  if (std::find(activePopups.begin(), activePopups.end(), popup) == activePopups.end()) activePopups.push_back(popup);
  popup->Show(std::move(inData), std::move(popupClosed));
}

void PopupManager::Hide(const std::string& id) {
  Popup* popup = GetPopupById(id);
  if (!popup) {
    LogMissing(id);
    return;
  }
  auto it = std::find(activePopups.begin(), activePopups.end(), popup);
  // Dropped before the close, so the opener's callback, run inside popup->Hide, no longer finds
  // the popup active.
  if (it != activePopups.end()) activePopups.erase(it);
  popup->Hide(true, std::nullopt, false);
}

void PopupManager::Toggle(const std::string& id) {
  auto* controller = Tessary::GameController::Exists() ? Tessary::GameController::Instance() : nullptr;
  if (id == "store" && controller && controller->helpMode) {
    // In help mode the store is left as it is even when no tooltip handler is set.
    if (showHelpTooltip) showHelpTooltip(id);
    return;
  }
  Popup* popup = GetPopupById(id);
  // A popup still fading out after a close counts as closed: toggling it opens it again.
  if (popup && popup->isShowing && popup->IsActiveAndEnabled()) {
    popup->Hide(true, std::nullopt, false);
    if (id == "store") Show("earn_free_coins");
    return;
  }
  Show(id);
}

bool PopupManager::CloseActivePopup() {
  if (activePopups.empty()) return false;
  Popup* top = activePopups.back();
  // A popup that refuses the back key stays open, yet the result is still true, so the key counts
  // as used.
  if (top->canAndroidBackClosePopup) top->Hide(false, std::nullopt, false);
  return true;
}

bool PopupManager::IsPopupActive(const std::string& id) const {
  Popup* popup = GetPopupById(id);
  return popup && std::find(activePopups.begin(), activePopups.end(), popup) != activePopups.end();
}

void PopupManager::OnPopupHidden(Popup* popup) {
  auto it = std::find(activePopups.rbegin(), activePopups.rend(), popup);
  // erase needs a forward iterator. With A, B, C and popup B, it stands at B and next(it) at A,
  // whose base() points one further on, to B.
  if (it != activePopups.rend()) activePopups.erase(std::next(it).base());
}

}  // namespace Fernwick
