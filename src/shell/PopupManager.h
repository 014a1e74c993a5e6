#pragma once
// Opens and closes popups by id and keeps the list of open ones (the last is on top).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/Popup.h"
#include "shell/SingletonComponent.h"

namespace Fernwick {

struct PopupInfo {
  std::string popupId;
  Popup* popup = nullptr;
};

class PopupManager : public SingletonComponent<PopupManager> {
 public:
  std::vector<PopupInfo> popupInfos;
  std::vector<Popup*> activePopups;
  // Shows a help tooltip by id; set by the help system. In help mode the store button shows its
  // tooltip instead of opening the store.
  std::function<void(const std::string& tooltipId)> showHelpTooltip;

  void Show(const std::string& id);
  void Show(const std::string& id, std::optional<PopupData> inData);
  void Show(const std::string& id, std::optional<PopupData> inData, PopupClosed popupClosed);
  // Closes the popup as cancelled.
  void Hide(const std::string& id);
  // Opens the popup, or closes it when open (closing "store" offers "earn_free_coins").
  void Toggle(const std::string& id);
  // For the device back key: true when a popup was open (closed or not).
  bool CloseActivePopup();
  bool ArePopupsActive() const { return !activePopups.empty(); }
  bool IsPopupActive(const std::string& id) const;
  Popup* GetPopupById(const std::string& id) const;

  // Called by Popup::OnHiding: drops the popup's last entry.
  void OnPopupHidden(Popup* popup);

 protected:
  void OnCreate() override;
};

}  // namespace Fernwick
