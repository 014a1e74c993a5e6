#pragma once
// Settles layout groups and content-size fitters: every frame in the Layout phase, and at once
// for code that changed content and needs sizes in the same frame.
#include <vector>

namespace Platform {

class Component;
class GameObject;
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
  // Lays out the whole canvas (the Layout frame phase runs this).
  void RebuildAll();

 private:
  Scene& scene_;
  unsigned long long hookId_ = 0;
};

}  // namespace Platform
