#pragma once
// What the game's controls ask of the help layer: a help tooltip by id while help mode is on
// (shown through the popup manager's help hook), and "a utility was used" for the utilities
// tutorial, which listens here so the controls need not know whether it exists.
#include <string>

#include "platform/Event.h"

namespace Tessary {

struct HelpRequests {
  // Shows the help tooltip with this id ("shuffle", "hint", "pick", ...); the last id asked for
  // is kept for whoever opens the tooltip later.
  static void ShowTooltip(const std::string& id);
  static const std::string& LastTooltip();
  // A utility was used; an open utilities tutorial completes.
  static Platform::Event<>& UtilityUsed();
};

}  // namespace Tessary
