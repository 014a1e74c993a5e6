/*
 * Shows the count and fades the counter in or out. Setting a count or hiding the counter only
 * picks a target alpha; OnUpdate moves the group towards it, which is also how the dip in Shake
 * recovers.
 */
#include "game/ExtraWords.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/GameObject.h"
#include "platform/Motion.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace Tessary {

void ExtraWords::SetNumExtraWordsFound(int value) {
  if (auto* button = gameObject()->GetComponent<Platform::Button>()) button->SetInteractable(value != 0);
  targetAlpha_ = value != 0 ? 1.0f : 0.0f;
  shownCount_ = value;
  if (extraWordsText) extraWordsText->SetText(std::to_string(value));
}

void ExtraWords::OnUpdate(float dt) {
  auto* group = gameObject()->GetOrAddComponent<Platform::FadeGroup>();
  // A frame of 0.05 seconds moves alpha by 0.25; the clamps below stop it from passing the target.
  float step = dt / kFadeDuration;
  if (group->alpha < targetAlpha_)
    group->alpha = std::min(targetAlpha_, group->alpha + step);
  else if (group->alpha > targetAlpha_)
    group->alpha = std::max(targetAlpha_, group->alpha - step);
}

void ExtraWords::Shake() {
  if (Platform::Motion::Reduced()) {
    // A dip that the fade in OnUpdate brings back up, in place of the shake.
    gameObject()->GetOrAddComponent<Platform::FadeGroup>()->alpha = 0.3f;
    return;
  }
  StartRoutine(ShakeContainer());
}

Platform::Routine ExtraWords::ShakeContainer() {
  auto& rect = rectTransform();
  float p = rect.anchoredPosition().x;
  float direction = 1;
  for (int i = 0; i < 5; ++i) {
    // From x = 100 the steps are 110, 90, 110, 90 and finally 100, so the last one restores the
    // starting place.
    float target = i < 4 ? p + direction * 10 : p;
    direction = -direction;
    auto pos = rect.anchoredPosition();
    rect.SetAnchoredPosition({target, pos.y});
    co_await Platform::Wait(0.05f);
  }
}

}  // namespace Tessary
