// The draw list of a scene: order, placement, alpha and clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/FadeGroup.h"
#include "platform/Mask.h"
#include "platform/MeshGraphic.h"
#include "platform/Text.h"
#include "platform/UIDraw.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

// Builds a small scene of panels, fade groups, a mask, a label and a mesh, turns it into a draw
// list with BuildDrawList and checks the commands by position. The order of creation matters,
// because the tests index into the list. The same list is then built again after a move, a dirty
// mesh and a hidden subtree, so each build must replace the old commands. Triangle counts its own
// mesh builds, which shows whether an unchanged mesh is reused.
class Triangle : public MeshGraphic {
 protected:
  void PopulateMesh(MeshData& mesh) override {
    ++builds;
    int a = mesh.AddVertex({0, 0});
    int b = mesh.AddVertex({10, 0});
    // Only this vertex gets a colour of its own, to show that vertex colours reach the draw list.
    int c = mesh.AddVertex({0, 10}, {1, 0, 0, 1});
    mesh.AddTriangle(a, b, c);
  }

 public:
  int builds = 0;
};

std::string KindName(const DrawCommand& c) {
  switch (c.kind) {
    case DrawCommand::Kind::Shape:
      return "shape";
    case DrawCommand::Kind::Text:
      return "text";
    case DrawCommand::Kind::Mesh:
      return "mesh";
    case DrawCommand::Kind::PushClip:
      return "push";
    case DrawCommand::Kind::PopClip:
      return "pop";
  }
  // Reached only by a value outside the enum; the kind comparison then fails and shows the odd
  // entry.
  return "?";
}

void ExpectPoint(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(UiDraw, SmallSceneInOrderWithAlphaAndClips) {
  Scene scene;
  GameObject* back = Panel(scene, "back", nullptr, {100, 200, 50, 40});
  GameObject* faded = Place(scene, "faded", nullptr, {0, 0, 1080, 1920});
  faded->AddComponent<FadeGroup>()->alpha = 0.5f;
  GameObject* inner = Panel(scene, "inner", faded, {0, 0, 10, 10});
  inner->AddComponent<FadeGroup>()->alpha = 0.5f;
  // The colour's own alpha of 0.8 must stay apart from the fade: the command carries it in its
  // colour, and 0.5 x 0.5 = 0.25 in its alpha.
  inner->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
  Panel(scene, "hidden", faded, {0, 0, 10, 10})->SetActive(false);
  GameObject* masked = Panel(scene, "mask", nullptr, {500, 500, 100, 100});
  // The mask's own image is not drawn, but its rectangle still clips the children.
  masked->AddComponent<Mask>()->showMaskGraphic = false;
  auto* label = Place(scene, "label", masked, {0, 0, 300, 50})->AddComponent<Text>();
  label->SetText("<size=20>hi</size> there");
  auto* mesh = Place(scene, "mesh", nullptr, {10, 20, 100, 100})->AddComponent<Triangle>();

  DrawList list;
  BuildDrawList(scene, list);
  std::vector<std::string> kinds;
  for (const auto& c : list.commands) kinds.push_back(KindName(c));
  // In order: back, inner, the mask's clip around its label, then the mesh. The inactive panel and
  // the mask's image leave no command.
  EXPECT_EQ(kinds, (std::vector<std::string>{"shape", "shape", "push", "text", "pop", "mesh"}));
  ASSERT_EQ(list.commands.size(), 6u);

  // Canvas y up becomes draw-list y down: the box's top-left is at canvas (100, 240).
  const DrawCommand& first = list.commands[0];
  ExpectPoint(first.transform.Apply({0, 0}), {100, 1920 - 240}, "back top-left");
  ExpectPoint(first.transform.Apply({50, 40}), {150, 1920 - 200}, "back bottom-right");
  EXPECT_EQ(first.width, 50);
  EXPECT_FLOAT_EQ(first.alpha, 1);
  EXPECT_FLOAT_EQ(list.commands[1].alpha, 0.25f) << "nested fade groups multiply";
  EXPECT_EQ(list.commands[1].color, (Color{1, 0, 0, 0.8f}));

  const DrawCommand& clip = list.commands[2];
  // The mask's top edge is at canvas y 500 + 100 = 600.
  ExpectPoint(clip.transform.Apply({0, 0}), {500, 1920 - 600}, "clip top-left");
  ExpectPoint(clip.transform.Apply({clip.width, clip.height}), {600, 1920 - 500}, "clip bottom-right");
  ASSERT_EQ(list.commands[3].lines.size(), 1u);
  // One run is "hi" in size 20, the other " there" in the label's own size.
  EXPECT_EQ(list.commands[3].lines[0].size(), 2u) << "the size tag splits the line into runs";

  // Mesh vertices are relative to the pivot, here the lower-left corner at canvas (10, 20).
  const DrawCommand& m = list.commands[5];
  ASSERT_EQ(m.vertices.size(), 3u);
  // Vertex (10, 0) from the pivot at (10, 20) is canvas (20, 20).
  ExpectPoint(m.vertices[1].position, {20, 1920 - 20}, "mesh vertex");
  EXPECT_EQ(m.vertices[2].color, (Color{1, 0, 0, 1}));

  // A second frame gives the same list and does not rebuild the clean mesh.
  back->rect().SetAnchoredPosition({0, 0});
  BuildDrawList(scene, list);
  EXPECT_EQ(list.commands.size(), 6u);
  ExpectPoint(list.commands[0].transform.Apply({0, 0}), {0, 1920 - 40}, "moved");
  EXPECT_EQ(mesh->builds, 1);
  mesh->SetVerticesDirty();
  BuildDrawList(scene, list);
  EXPECT_EQ(mesh->builds, 2);

  // Hiding the mask's subtree removes its clip pair too.
  masked->SetActive(false);
  BuildDrawList(scene, list);
  // The push, the text and the pop are gone, which leaves two shapes and the mesh.
  EXPECT_EQ(list.commands.size(), 3u);
}

}  // namespace
