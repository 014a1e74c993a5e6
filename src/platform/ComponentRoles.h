#pragma once
// Finds the roles (ComponentRole) of a freshly added component, with the casts done once here.
namespace Platform {

class Component;
class LayoutSource;
class PointerHandler;

// The component's roles; `handler` and `source` are set to the component as a pointer handler
// and as a layout source, or null.
unsigned RolesOf(Component& component, PointerHandler*& handler, LayoutSource*& source);

}  // namespace Platform
