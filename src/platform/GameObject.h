#pragma once
// A scene object: name, active flag, a UI rectangle, ordered children (sibling order is draw
// order: later siblings draw on top and are hit first) and ordered components. Objects are
// owned by their scene and created through it; destruction takes effect at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Weak.h"

namespace Platform {

class Scene;

class GameObject {
 public:
  // Made by Scene::CreateObject, which also places it in the hierarchy.
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // The scene that owns it.
  Scene& scene() const { return scene_; }
  // The name scripts and FindChild look it up by.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Its own active flag.
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active: it updates, draws and takes input.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Sets its own flag; its components and descendants hear OnEnable / OnDisable as that changes.
  void SetActive(bool active);

  // Its UI rectangle (placement, size, anchors, scale).
  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }

  // Hierarchy
  // Its parent, or null at the scene root.
  GameObject* parent() const { return parent_; }
  // Moves under `parent` (null = scene root) as the last child. With `worldPositionStays` the
  // object keeps its world placement; otherwise it keeps its local placement.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Its children in sibling order (draw order).
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  // The child at `i`, or null outside the range.
  GameObject* child(int i) const { return i >= 0 && i < childCount() ? children_[i] : nullptr; }
  // Its place among its parent's children.
  int SiblingIndex() const;
  // Moves it to `index` among its siblings (clamped to the range).
  void SetSiblingIndex(int index);
  // Last sibling: drawn on top of the others and hit first.
  void SetAsLastSibling();
  // First sibling: drawn below the others.
  void SetAsFirstSibling();
  bool IsChildOf(const GameObject* ancestor) const;  // true also for itself
  // First descendant (depth first, itself excluded) with that name.
  GameObject* FindChild(const std::string& name, bool includeInactive = true) const;

  // Components
  // Attaches a new T made from `args`; it hears OnCreate and OnEnable once the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first live component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  // Includes components that are being removed (they go at the end of the frame).
  template <class T>
  T* GetComponentIncludingRemoved() const {
    for (auto& c : components_)
      if (auto p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  // Every live component of type T, in attachment order.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  // The component of type T, attached first when there is none.
  template <class T>
  T* GetOrAddComponent() {
    if (auto p = GetComponent<T>()) return p;
    return AddComponent<T>();
  }
  // Depth first over itself and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto p = GetComponent<T>()) return p;
    for (auto* ch : children_)
      if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  // Appends every T of itself and its descendants, depth first.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* p : GetComponents<T>()) out.push_back(p);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  // The first T on itself or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  // Every component, those being removed included, in attachment order.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Roles of its components (ComponentRole bits; components being removed may still count).
  bool HasRole(unsigned roles) const { return (roles_ & roles) != 0; }

  // Something layout reads changed here: its size, anchors or pivot, its children, its activity
  // or its layout components. The frame's layout pass then settles the layouts this touches.
  void MarkLayoutDirty();

  // Destroyed or being destroyed (it goes at the end of the frame).
  bool IsDestroyed() const { return destroyed_; }
  // A handle that reads null once this object is gone.
  Weak<GameObject> GetWeak() { return Weak<GameObject>(this, life_.Token()); }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void CreateAndEnableComponents();
  // Sends OnCreate (once) and OnEnable to a component that is now active and enabled.
  void CreateAndEnable(Component* c);
  void DisableComponents();
  void UpdateRoles();

  Scene& scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool layoutQueued_ = false;  // in the scene's list of objects whose layout changed
  unsigned roles_ = 0;
  RectTransform rect_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime life_;
};

}  // namespace Platform
