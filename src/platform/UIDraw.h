#pragma once
// Turns the canvas into a draw list: active objects in sibling order, fade-group alpha
// multiplied down the tree, clips around the children of masks and scroll views.
namespace Platform {

class Scene;
struct DrawList;

// Clears `out` and fills it with this frame's commands (storage of earlier frames is reused).
void BuildDrawList(Scene& scene, DrawList& out);

}  // namespace Platform
