/*
 * Attaches a click handler to the button on the same object, which plays the configured sound
 * through SoundManager; an object without a button is left alone.
 */
#include "shell/ButtonSound.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "shell/SoundManager.h"

namespace Fernwick {

void ButtonSound::OnCreate() {
  auto* button = gameObject()->GetComponent<Platform::Button>();
  if (!button) return;
  // The button's event may outlive this component, so the handler holds a weak reference and does
  // nothing once it is gone. Sound and mode are read at click time, so later changes apply.
  auto weak = WeakAs<ButtonSound>();
  button->onClick.Add([weak] {
    auto* self = weak.Get();
    if (!self || !SoundManager::Exists()) return;
    auto* sound = SoundManager::Instance();
    if (!sound) return;
    if (self->givesWayToActionSound)
      sound->PlayIfNoOtherEffect(self->soundId);
    else
      sound->Play(self->soundId);
  });
}

}  // namespace Fernwick
