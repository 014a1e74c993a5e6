/*
 * Registers each element with the scene's LayoutRebuilder when it is created.
 */
#include "platform/LayoutElement.h"

#include "platform/LayoutRebuilder.h"
#include "platform/Scene.h"

namespace Platform {

void LayoutElement::OnCreate() { scene().Service<LayoutRebuilder>().Watch(this, this); }

}  // namespace Platform
