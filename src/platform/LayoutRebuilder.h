#pragma once
// Settles layout groups and content-size fitters: in the Layout phase of a frame in which
// something they read changed (GameObject::MarkLayoutDirty, or watched settings), and at once
// for code that changed content and needs sizes in the same frame.
#include <vector>

#include "platform/Weak.h"

namespace Platform {

class Component;
class GameObject;
class LayoutSettings;
class Scene;

class LayoutRebuilder {
 public:
  explicit LayoutRebuilder(Scene& scene);
  ~LayoutRebuilder();
  LayoutRebuilder(const LayoutRebuilder&) = delete;
  LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

  // Lays out `root` and everything below it now (and the enclosing layout that `root` belongs
  // to, so its own size is settled too).
  static void ForceRebuildLayoutImmediate(GameObject* root);
  // Lays out what changed since the last pass (the Layout frame phase runs this).
  void RebuildChanged();
  // Polls `settings` every pass while `owner` is alive, active and enabled.
  void Watch(Component* owner, LayoutSettings* settings);
  // Layout roots rebuilt by the passes so far (for tests and benchmarks).
  unsigned long long RebuildCount() const { return rebuilds_; }

 private:
  struct Watched {
    Weak<Component> owner;
    LayoutSettings* settings;
  };
  void PollSettings();

  Scene& scene_;
  unsigned long long hookId_ = 0;
  unsigned long long rebuilds_ = 0;
  std::vector<Watched> watched_;
  std::vector<GameObject*> roots_;
};

}  // namespace Platform
