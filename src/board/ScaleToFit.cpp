/*
 * Runs Fit from a layout-phase hook held from creation to destruction, rescaling the object when
 * its own or its parent's size has changed.
 */
#include "board/ScaleToFit.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Tessary {

void ScaleToFit::OnCreate() {
  // After the layout pass has settled this object's size.
  hook_ = scene().AddHook(
      Platform::FramePhase::Layout, [this](float) { Fit(); }, 1000);
}

void ScaleToFit::OnDestroy() {
  if (hook_) scene().RemoveHook(hook_);
  hook_ = 0;
}

void ScaleToFit::Fit() {
  Platform::GameObject* obj = gameObject();
  if (!obj || !obj->parent()) return;
  Platform::Vec2 own = obj->rect().Size();
  Platform::Vec2 parent = obj->parent()->rect().Size();
  if (own == lastSize_ && parent == lastParentSize_) return;
  lastSize_ = own;
  lastParentSize_ = parent;
  float scale = 1.0f;
  // An axis of zero size is skipped, which avoids a division by zero. A 200 x 100 object in a 100
  // x 80 parent gets min(1, 0.5, 0.8) = 0.5.
  if (own.x > 0) scale = std::min(scale, parent.x / own.x);
  if (own.y > 0) scale = std::min(scale, parent.y / own.y);
  scale = std::max(scale, 0.0f);
  obj->rect().SetLocalScale({scale, scale, 1});
}

}  // namespace Tessary
