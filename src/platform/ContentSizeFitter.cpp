/*
 * Registers the fitter with the scene's LayoutRebuilder on creation, then sets one side of its
 * rectangle per SetLayout call to the size its content reports.
 */
#include "platform/ContentSizeFitter.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Scene.h"

namespace Platform {

void ContentSizeFitter::OnCreate() { scene().Service<LayoutRebuilder>().Watch(this, this); }

void ContentSizeFitter::SetLayout(Axis axis) {
  FitMode fit = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  LayoutSizes sizes = LayoutUtility::GetSizes(gameObject(), axis);
  float size = fit == FitMode::MinSize ? sizes.min : sizes.preferred;
  float& last = applied_[int(axis)];
  // The initial -1 counts as never applied, so a first size of 0 is still set.
  bool unchanged = last >= 0 && std::fabs(last - size) < 1e-3f;
  last = size;
  if (unchanged && !LayoutGroup::ForcedPass()) return;
  if (axis == Axis::Horizontal)
    rectTransform().SetWidth(size);
  else
    rectTransform().SetHeight(size);
}

}  // namespace Platform
