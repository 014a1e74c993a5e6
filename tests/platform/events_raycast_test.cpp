// Raycasts of a screen point against the UI: order and what lets rays through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/FadeGroup.h"
#include "platform/Mask.h"
#include "platform/ScrollView.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

// One change to the standard scene and the names expected under the point, topmost first. An empty
// list means that the ray hits nothing.
struct RaycastCase {
  std::string name;
  std::function<void(Scene&)> change;  // applied to the standard scene below
  Vec2 point;
  std::vector<std::string> hits;
};

// parent [0,0 400x400] with children a [0,0 200x200] and b [100,100 200x200] (b drawn later),
// b holding b1 [0,0 50x50]; a frame object without a graphic around everything.
TEST(EventsRaycast, OrderAndBlocking) {
  auto find = [](Scene& s, const char* n) { return s.Find(n, true); };
  // The point (120,120) lies inside all four panels, since b1 covers 100 to 150 on both axes. That
  // makes any panel missing from the result the work of the change.
  const std::vector<RaycastCase> cases = {
      {"later sibling and children first", [](Scene&) {}, {120, 120}, {"b1", "b", "a", "parent"}},
      {"only the parent", [](Scene&) {}, {350, 50}, {"parent"}},
      {"outside everything", [](Scene&) {}, {900, 900}, {}},
      {"inactive sibling", [&](Scene& s) { find(s, "b")->SetActive(false); }, {120, 120}, {"a", "parent"}},
      {"fade group with blocks-input off lets the subtree through",
       [&](Scene& s) { find(s, "b")->AddComponent<FadeGroup>()->blocksInput = false; },
       {120, 120},
       {"a", "parent"}},
      {"a group ignoring its parents blocks again",
       [&](Scene& s) {
         // The group on b takes both b and b1 out. The one on b1 cuts itself off from that
         // setting, so only b stays missing.
         find(s, "b")->AddComponent<FadeGroup>()->blocksInput = false;
         find(s, "b1")->AddComponent<FadeGroup>()->ignoreParentGroups = true;
       },
       {120, 120},
       {"b1", "a", "parent"}},
      {"not a raycast target",
       [&](Scene& s) { find(s, "b")->GetComponent<Image>()->raycastTarget = false; },
       {120, 120},
       {"b1", "a", "parent"}},
      {"disabled graphic",
       [&](Scene& s) { find(s, "a")->GetComponent<Image>()->SetEnabled(false); },
       {50, 50},
       {"parent"}},
      {"mask clips children outside it",
       [&](Scene& s) {
         // b1 now covers 20 to 70, so (30,30) is inside it but outside b, which begins at 100.
         find(s, "b1")->rect().SetAnchoredPosition({-80, -80});  // pokes out of b to (20,20)
         find(s, "b")->AddComponent<Mask>();
       },
       {30, 30},
       {"a", "parent"}},
      {"scroll view clips to its viewport",
       [&](Scene& s) {
         find(s, "b1")->rect().SetAnchoredPosition({-80, -80});
         find(s, "b")->AddComponent<ScrollView>();
       },
       {30, 30},
       {"a", "parent"}},
      {"unclipped child outside its parent is still hit",
       [&](Scene& s) {
         // The same move with nothing on b to clip it: the mask and scroll view cases differ from
         // this one only by their component.
         find(s, "b1")->rect().SetAnchoredPosition({-80, -80});
       },
       {30, 30},
       {"b1", "a", "parent"}},
  };
  // Each case gets its own scene because its change alters the objects for good.
  for (const auto& c : cases) {
    Scene scene;
    // It also spans (900,900), where the expected list is empty, so having no graphic keeps it out
    // of the hits.
    GameObject* frame = Place(scene, "frame", nullptr, {0, 0, 1080, 1920});
    GameObject* parent = Panel(scene, "parent", frame, {0, 0, 400, 400});
    Panel(scene, "a", parent, {0, 0, 200, 200});
    GameObject* b = Panel(scene, "b", parent, {100, 100, 200, 200});
    Panel(scene, "b1", b, {0, 0, 50, 50});
    c.change(scene);
    auto& events = scene.Service<EventSystem>();
    EXPECT_EQ(Names(events.RaycastAll(c.point)), c.hits) << c.name;
    GameObject* top = events.RaycastTop(c.point);
    // A null top is compared as an empty name, so cases without hits need no branch of their own.
    EXPECT_EQ(top ? top->name() : "", c.hits.empty() ? "" : c.hits.front()) << c.name;
  }
}

// With no objects at all, the top hit is null and the list is empty.
TEST(EventsRaycast, EmptySceneHitsNothing) {
  Scene scene;
  auto& events = scene.Service<EventSystem>();
  EXPECT_EQ(events.RaycastTop({540, 960}), nullptr);
  EXPECT_TRUE(events.RaycastAll({540, 960}).empty());
}

}  // namespace
