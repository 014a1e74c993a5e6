/*
 * Runs the notice as a chain of tweens on its object: fade in, wait, fade out, deactivate. Show
 * and HideNow first cancel what is running there, so an older chain cannot hide a newer line.
 */
#include "shell/PassingNotice.h"

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenService.h"

namespace Tessary {

void PassingNotice::Show(const std::string& text) {
  if (label) label->SetText(text);
  auto& tweens = scene().Service<Platform::TweenService>();
  Platform::GameObject* object = gameObject();
  tweens.Cancel(object);
  auto* fade = object->GetOrAddComponent<Platform::FadeGroup>();
  fade->blocksInput = false;
  if (!object->activeSelf()) fade->alpha = 0;
  object->SetActive(true);
  // A notice still visible fades only the rest of the way: from alpha 0.75, a 0.2 s fade takes
  // 0.05 s.
  tweens.Alpha(fade, 1, fadeDuration * (1 - fade->alpha));
  auto weak = object->GetWeak();
  // The wait starts together with the fade in, hence the sum: 0.2 + 2.0 = 2.2 s before the fade
  // out.
  tweens.DelayedCall(
      fadeDuration + showFor,
      [weak, this, fade] {
        auto* o = weak.Get();
        if (!o) return;
        auto& t = scene().Service<Platform::TweenService>();
        t.Alpha(fade, 0, fadeDuration);
        // Bound to the same object, so a Show during the fade out cancels the deactivation too.
        t.DelayedCall(
            fadeDuration,
            [weak] {
              if (auto* gone = weak.Get()) gone->SetActive(false);
            },
            o);
      },
      object);
}

void PassingNotice::HideNow() {
  Platform::GameObject* object = gameObject();
  scene().Service<Platform::TweenService>().Cancel(object);
  if (auto* fade = object->GetComponent<Platform::FadeGroup>()) fade->alpha = 0;
  object->SetActive(false);
}

bool PassingNotice::Showing() const { return gameObject()->activeSelf(); }

}  // namespace Tessary
