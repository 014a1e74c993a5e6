/*
 * Remembers the last tooltip id and forwards it to the popup manager's hook, and owns the shared
 * event raised when a utility is used.
 */
#include "board/HelpRequests.h"

#include "shell/PopupManager.h"

namespace Tessary {

namespace {
std::string& LastTooltipStorage() {
  static std::string id;
  return id;
}
}  // namespace

void HelpRequests::ShowTooltip(const std::string& id) {
  // Stored first, so the id is kept even when no manager or hook exists.
  LastTooltipStorage() = id;
  if (auto* popups = Fernwick::PopupManager::Instance())
    if (popups->showHelpTooltip) popups->showHelpTooltip(id);
}

const std::string& HelpRequests::LastTooltip() { return LastTooltipStorage(); }

Platform::Event<>& HelpRequests::UtilityUsed() {
  static Platform::Event<> e;
  return e;
}

}  // namespace Tessary
