/*
 * Builds a component's role mask by trying a dynamic_cast to each engine type. Every cast that
 * succeeds adds its bit, so one component can hold several roles.
 */
#include "platform/ComponentRoles.h"

#include "platform/ContentSizeFitter.h"
#include "platform/FadeGroup.h"
#include "platform/Graphic.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/Mask.h"
#include "platform/PointerHandler.h"
#include "platform/ScrollView.h"

namespace Platform {

unsigned RolesOf(Component& c, PointerHandler*& handler, LayoutSource*& source) {
  // The casts look at the runtime type, so the component must be fully constructed by now. A
  // failed cast leaves null here, overwriting the caller's old pointer.
  handler = dynamic_cast<PointerHandler*>(&c);
  source = dynamic_cast<LayoutSource*>(&c);
  unsigned roles = 0;
  if (handler) roles |= kRolePointerHandler;
  if (source) roles |= kRoleLayoutSource;
  if (dynamic_cast<Graphic*>(&c)) roles |= kRoleGraphic;
  if (dynamic_cast<FadeGroup*>(&c)) roles |= kRoleFadeGroup;
  if (dynamic_cast<Mask*>(&c)) roles |= kRoleMask;
  if (dynamic_cast<ScrollView*>(&c)) roles |= kRoleScrollView;
  if (dynamic_cast<LayoutGroup*>(&c)) roles |= kRoleLayoutGroup;
  if (dynamic_cast<ContentSizeFitter*>(&c)) roles |= kRoleSizeFitter;
  if (dynamic_cast<LayoutElement*>(&c)) roles |= kRoleLayoutElement;
  return roles;
}

}  // namespace Platform
