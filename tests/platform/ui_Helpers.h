#pragma once
// Small scene-building helpers shared by the UI toolkit and event system tests.
#include <string>
#include <vector>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace UiTest {

using namespace Platform;

// An object placed by its lower-left corner in its parent's rectangle (y up), with a fixed size.
inline GameObject* Place(Scene& scene, const std::string& name, GameObject* parent, Rect r) {
  GameObject* o = scene.CreateObject(name, parent);
  auto& t = o->rect();
  t.SetAnchors({0, 0}, {0, 0});
  t.SetPivot({0, 0});
  t.SetAnchoredPosition({r.x, r.y});
  t.SetSizeDelta({r.width, r.height});
  return o;
}

// The same with an Image, so raycasts hit it and the draw list shows it.
inline GameObject* Panel(Scene& scene, const std::string& name, GameObject* parent, Rect r) {
  GameObject* o = Place(scene, name, parent, r);
  o->AddComponent<Image>();
  return o;
}

inline std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o ? o->name() : "<null>");
  return out;
}

// Pointer input at a screen point (canvas units, y up), as the platform would send it.
inline InputEvent Pointer(InputEvent::Type type, Vec2 screen, int id = 0) {
  InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = {screen.x, Scene::kCanvasHeight - screen.y};
  return e;
}
inline InputEvent Down(Vec2 p, int id = 0) { return Pointer(InputEvent::Type::PointerDown, p, id); }
inline InputEvent Move(Vec2 p, int id = 0) { return Pointer(InputEvent::Type::PointerMove, p, id); }
inline InputEvent Up(Vec2 p, int id = 0) { return Pointer(InputEvent::Type::PointerUp, p, id); }

// The object's rectangle in canvas space (y up), for comparing layout results.
inline Rect CanvasRect(const GameObject* o) {
  Vec2 c[4];
  o->rect().WorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace UiTest
