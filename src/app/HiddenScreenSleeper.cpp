/*
 * On each update, matches `sleeper` to the FadeGroup on its own object; with no group the screen
 * counts as showing.
 */
#include "app/HiddenScreenSleeper.h"

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"

namespace Quill {

void HiddenScreenSleeper::OnUpdate(float) {
  if (!sleeper) return;
  auto* group = gameObject()->GetComponent<Platform::FadeGroup>();
  bool showing = !group || group->alpha > 0 || group->interactable;
  if (sleeper->activeSelf() != showing) sleeper->SetActive(showing);
}

}  // namespace Quill
