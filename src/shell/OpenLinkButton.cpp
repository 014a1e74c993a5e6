/*
 * Hooks the object's button at start so that a click opens the address; without a button it only
 * logs a warning.
 */
#include "shell/OpenLinkButton.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"

namespace Fernwick {

void OpenLinkButton::OnStart() {
  auto* button = gameObject()->GetComponent<Platform::Button>();
  if (!button) {
    Platform::Log::Warning("[OpenLinkButton] " + gameObject()->name() + " has no button to open " + url);
    return;
  }
  auto self = WeakAs<OpenLinkButton>();
  button->onClick.Add([self] {
    // The address is read at the click, so a later change to url counts.
    if (auto* link = self.Get()) Platform::OpenUrl(link->url);
  });
}

}  // namespace Fernwick
