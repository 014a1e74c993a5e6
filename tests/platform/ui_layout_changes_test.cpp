// The frame's layout pass works only where something layout reads changed: still frames lay out
// nothing, and each kind of change (sizes, children, activity, settings fields, text, nested
// content) still reaches every layout it touches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ContentSizeFitter.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGroup.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Text.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

constexpr float kFrame = 1 / 60.f;

// Top edge of `child` below the top edge of `group`.
float TopOffset(const GameObject* group, const GameObject* child) {
  Rect g = CanvasRect(group), c = CanvasRect(child);
  return (g.y + g.height) - (c.y + c.height);
}

// A column holding a, b and c (each 100 x 40) under a canvas-level panel, settled.
struct Column {
  Scene scene;
  GameObject* column = Place(scene, "column", nullptr, {0, 0, 300, 600});
  VerticalLayoutGroup* group = column->AddComponent<VerticalLayoutGroup>();
  GameObject* a = Place(scene, "a", column, {0, 0, 100, 40});
  GameObject* b = Place(scene, "b", column, {0, 0, 100, 40});
  GameObject* c = Place(scene, "c", column, {0, 0, 100, 40});
  LayoutRebuilder& rebuilder = scene.Service<LayoutRebuilder>();

  Column() {
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    Settle();
  }
  // Frames until a pass has nothing left to do; the number of layout rebuilds they took.
  unsigned long long Settle() {
    unsigned long long before = rebuilder.RebuildCount();
    for (int i = 0; i < 4; ++i) scene.Tick(kFrame);
    return rebuilder.RebuildCount() - before;
  }
};

TEST(UiLayoutChanges, StillFramesLayOutNothing) {
  Column s;
  EXPECT_EQ(s.Settle(), 0u);
  // Moving, scaling or turning a child is not a layout change (animations do it every frame).
  s.a->rect().SetAnchoredPosition(s.a->rect().anchoredPosition() + Vec2{5, 5});
  s.b->rect().SetLocalScale({1.2f, 1.2f, 1});
  s.c->rect().SetLocalRotationZ(10);
  EXPECT_EQ(s.Settle(), 0u);
  // Setting a size to what it already is, neither.
  s.b->rect().SetSizeDelta(s.b->rect().sizeDelta());
  EXPECT_EQ(s.Settle(), 0u);
}

TEST(UiLayoutChanges, EachKindOfChangeReLaysOut) {
  struct Case {
    std::string name;
    std::function<void(Column&)> change;
    float cTop;  // where c ends up below the column's top
  };
  const Case cases[] = {
      {"a child grows", [](Column& s) { s.a->rect().SetHeight(70); }, 110},
      {"a child is hidden", [](Column& s) { s.b->SetActive(false); }, 40},
      {"a child is added before c",
       [](Column& s) {
         Place(s.scene, "new", s.column, {0, 0, 100, 10})->SetSiblingIndex(2);
       },
       90},
      {"a child is destroyed", [](Column& s) { s.scene.Destroy(s.a); }, 40},
      {"a child moves to the end", [](Column& s) { s.a->SetAsLastSibling(); }, 40},
      {"a child is moved to another parent", [](Column& s) { s.b->SetParent(nullptr); }, 40},
      {"a field of the group is set", [](Column& s) { s.group->spacing = 5; }, 90},
      {"the group's padding is set", [](Column& s) { s.group->padding.top = 30; }, 110},
      {"a layout element leaves the layout", [](Column& s) { s.b->AddComponent<LayoutElement>()->ignoreLayout = true; },
       40},
      {"a layout element's field is set later",
       [](Column& s) {
         auto* e = s.b->AddComponent<LayoutElement>();
         s.Settle();
         e->ignoreLayout = true;
       },
       40},
      {"the group is disabled and the column is laid out again",
       [](Column& s) {
         s.group->SetEnabled(false);
         s.a->rect().SetHeight(70);
         s.Settle();
         s.group->SetEnabled(true);
       },
       110},
  };
  for (const auto& k : cases) {
    Column s;
    ASSERT_NEAR(TopOffset(s.column, s.c), 80, 0.01f) << k.name;
    k.change(s);
    EXPECT_GT(s.Settle(), 0u) << k.name;
    EXPECT_NEAR(TopOffset(s.column, s.c), k.cTop, 0.01f) << k.name;
    EXPECT_EQ(s.Settle(), 0u) << k.name << ": the layout keeps changing";
  }
}

TEST(UiLayoutChanges, ANestedChangeReachesTheEnclosingLayouts) {
  Scene scene;
  // A column sizes its rows to what they ask for; the first row is itself a column of a text
  // label (estimate metrics: 1.2 x size per line) and a plain box.
  GameObject* outer = Place(scene, "outer", nullptr, {0, 0, 400, 1000});
  auto* outerGroup = outer->AddComponent<VerticalLayoutGroup>();
  outerGroup->childControlWidth = outerGroup->childControlHeight = true;
  outerGroup->childForceExpandHeight = false;
  GameObject* row = Place(scene, "row", outer, {0, 0, 1, 1});
  auto* rowGroup = row->AddComponent<VerticalLayoutGroup>();
  rowGroup->childControlWidth = rowGroup->childControlHeight = true;
  rowGroup->childForceExpandHeight = false;
  GameObject* label = Place(scene, "label", row, {0, 0, 1, 1});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 50;
  text->SetText("one");
  GameObject* box = Place(scene, "box", row, {0, 0, 1, 1});
  box->AddComponent<LayoutElement>()->preferredHeight = 40;
  GameObject* after = Place(scene, "after", outer, {0, 0, 1, 1});
  after->AddComponent<LayoutElement>()->preferredHeight = 10;
  for (int i = 0; i < 4; ++i) scene.Tick(kFrame);
  ASSERT_NEAR(TopOffset(outer, after), 60 + 40, 0.01f);

  // Deep in the row: the label's font grows (a plain field), then its text wraps to two lines.
  text->fontSize = 100;
  for (int i = 0; i < 4; ++i) scene.Tick(kFrame);
  EXPECT_NEAR(TopOffset(outer, after), 120 + 40, 0.01f);
  text->SetText("one two three four five");  // 23 glyphs x 55 = 1265 wide: 4 lines at 400
  for (int i = 0; i < 4; ++i) scene.Tick(kFrame);
  EXPECT_NEAR(row->rect().Size().y, 4 * 120 + 40, 0.01f);
  EXPECT_NEAR(TopOffset(outer, after), 4 * 120 + 40, 0.01f);

  // The outer column widens: the label rewraps to its new width, and everything below follows.
  outer->rect().SetWidth(800);
  for (int i = 0; i < 4; ++i) scene.Tick(kFrame);
  EXPECT_NEAR(TopOffset(outer, after), 2 * 120 + 40, 0.01f);
}

}  // namespace
