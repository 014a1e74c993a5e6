#pragma once
// A recipe for a scene object: the engine cannot copy objects, so pools and lists that need
// "another one like this" call the recipe instead.
#include <functional>
#include <string>

namespace Platform {

class GameObject;

struct Prefab {
  std::string name;
  // Builds a fresh object (with its children and components) under `parent`; null parent puts
  // it under the canvas. Returns the object, or null when it cannot be built.
  std::function<GameObject*(GameObject* parent)> build;

  explicit operator bool() const { return bool(build); }
  GameObject* Build(GameObject* parent) const { return build ? build(parent) : nullptr; }
};

}  // namespace Platform
