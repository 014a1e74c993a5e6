/*
 * Merges what an object's components ask for into one set of sizes per axis, and decides whether
 * groups place the object at all. Both questions consult the same element, the first enabled
 * LayoutElement that ElementOf finds. Nothing is cached, so each call walks the components again.
 */
#include "platform/LayoutSource.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"

namespace Platform {
namespace LayoutUtility {

namespace {
const LayoutElement* ElementOf(const GameObject* object) {
  if (!object->HasRole(kRoleLayoutElement)) return nullptr;
  for (const auto& c : object->components())
    if (c->HasRole(kRoleLayoutElement) && !c->IsDestroyed() && c->Enabled())
      return static_cast<const LayoutElement*>(c.get());
  return nullptr;
}
}  // namespace

bool TakesPartInLayout(const GameObject* object) {
  if (!object || !object->activeSelf() || object->IsDestroyed()) return false;
  const LayoutElement* e = ElementOf(object);
  return !(e && e->ignoreLayout);
}

LayoutSizes GetSizes(GameObject* object, Axis axis) {
  LayoutSizes out;
  if (!object || !object->activeSelf()) return out;
  for (const auto& c : object->components()) {
    LayoutSource* source = c->AsLayoutSource();
    if (!source || c->IsDestroyed() || !c->Enabled()) continue;
    LayoutSizes s = source->GetLayoutSizes(axis);
    // The totals start at 0, so a source answering -1 for "no opinion" drops out here.
    out.min = std::max(out.min, s.min);
    out.preferred = std::max(out.preferred, s.preferred);
    out.flexible = std::max(out.flexible, s.flexible);
  }
  if (const LayoutElement* e = ElementOf(object)) {
    LayoutSizes o = e->Overrides(axis);
    // Zero counts as an override: sources asking 40 and an element saying 0 give 0.
    if (o.min >= 0) out.min = o.min;
    if (o.preferred >= 0) out.preferred = o.preferred;
    if (o.flexible >= 0) out.flexible = o.flexible;
  }
  // Runs after the overrides: min 80 with preferred 50 gives preferred 80.
  out.preferred = std::max(out.preferred, out.min);
  return out;
}

}  // namespace LayoutUtility
}  // namespace Platform
