/*
 * Changes a label's text behind a fade, chaining two half-length animations through the first
 * one's finish event.
 */
#include "shell/UIAnimation.h"

#include "platform/Text.h"

namespace Fernwick {

void UIAnimation::SwapText(Platform::Text* label, std::string text, float duration) {
  if (!label) return;
  Platform::Color c = label->color();
  UIAnimation* out = Color(label, c.WithAlpha(1), c.WithAlpha(0), duration * 0.5f);
  if (!out) return;
  out->style = Style::EaseOut;
  auto weakLabel = label->WeakAs<Platform::Text>();
  // The label can be destroyed during the fade-out, hence the weak reference. The fade-in ends at
  // alpha 1, whatever the label had before.
  out->OnAnimationFinished.Add([weakLabel, text = std::move(text), c, duration](Platform::GameObject*) {
    Platform::Text* l = weakLabel.Get();
    if (!l || l->IsDestroyed()) return;
    l->SetText(text);
    if (UIAnimation* in = Color(l, c.WithAlpha(0), c.WithAlpha(1), duration * 0.5f)) {
      in->style = Style::EaseOut;
      in->Play();
    }
  });
  out->Play();
}

}  // namespace Fernwick
