// Layout groups, layout elements and content-size fitters: where children end up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ContentSizeFitter.h"
#include "platform/LayoutElement.h"
#include "platform/LayoutGrid.h"
#include "platform/LayoutGroup.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Text.h"
#include "ui_Helpers.h"

using namespace Platform;
using namespace UiTest;

namespace {

// Child rectangles relative to the group's top-left corner, y down: {left, top, width, height}.
Rect FromTopLeft(const GameObject* group, const GameObject* child) {
  // Canvas rectangles have y up, so a top edge is y + height. A group at y 100 with height 300 has
  // its top at 400; a child whose top is at 395 comes out 5 below it.
  Rect g = CanvasRect(group), c = CanvasRect(child);
  return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what << " left";
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what << " top";
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << " width";
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << " height";
}

// One arrangement of three children in a 400 x 300 group. The setup changes the group and children
// before the layout runs, and the result is compared child by child.
struct GroupCase {
  std::string name;
  bool vertical;
  // The child list is passed by reference because a setup may replace it with just the children
  // that should be placed.
  std::function<void(HorizontalOrVerticalLayoutGroup&, std::vector<GameObject*>&)> setup;
  std::vector<Rect> expected;  // one per child that takes part, in sibling order
};

// Group 400 x 300; children 50x20, 60x30, 70x40 unless the case changes them.
TEST(UiLayout, RowsAndColumnsPlaceTheirChildren) {
  const std::vector<GroupCase> cases = {
      {"row, padding and spacing, sizes kept",
       false,
       [](HorizontalOrVerticalLayoutGroup& g, std::vector<GameObject*>&) {
         // The order is left, right, top, bottom, so the first child starts at (10, 5).
         g.padding = {10, 20, 5, 5};
         // The lefts follow by adding up: 10 + 50 + 8 = 68, then 68 + 60 + 8 = 136.
         g.spacing = 8;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
       },
       {{10, 5, 50, 20}, {68, 5, 60, 30}, {136, 5, 70, 40}}},
      {"row centred in the middle",
       false,
       [](HorizontalOrVerticalLayoutGroup& g, std::vector<GameObject*>&) {
         g.spacing = 10;
         // The 300 high group centres each child by itself: (300 - 20) / 2 = 140, then 135 and
         // 130.
         g.childAlignment = ChildAlignment::MiddleCenter;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
       },
       // 50+60+70+20 = 200 wide: starts at 100; each child centred vertically.
       {{100, 140, 50, 20}, {160, 135, 60, 30}, {230, 130, 70, 40}}},
      {"row controls widths from preferred sizes and shares the spare space",
       false,
       [](HorizontalOrVerticalLayoutGroup& g, std::vector<GameObject*>& kids) {
         // The group now sets the sizes, so the children's own 50 x 20 and so on no longer count.
         // A child without a preferred height ends up 0 high.
         g.childControlWidth = g.childControlHeight = true;
         g.childForceExpandWidth = true;
         g.childForceExpandHeight = false;
         float preferred[] = {40, 60, 100};
         // These add up to 200 of the 400 units; the other 200 are split in three, so the first
         // child is 40 + 66.67 wide.
         for (int i = 0; i < 3; ++i) kids[i]->AddComponent<LayoutElement>()->preferredWidth = preferred[i];
         kids[1]->GetComponent<LayoutElement>()->preferredHeight = 50;
       },
       // 200 spare over three flexible children.
       {{0, 0, 40 + 200.f / 3, 0}, {40 + 200.f / 3, 0, 60 + 200.f / 3, 50}, {100 + 400.f / 3, 0, 100 + 200.f / 3, 0}}},
      {"column with flexible weights",
       true,
       [](HorizontalOrVerticalLayoutGroup& g, std::vector<GameObject*>& kids) {
         g.childControlWidth = g.childControlHeight = true;
         // In a column this stretches each child across the full 400, though none has a preferred
         // width.
         g.childForceExpandWidth = true;
         g.childForceExpandHeight = false;
         g.padding = {0, 0, 10, 10};
         auto* a = kids[0]->AddComponent<LayoutElement>();
         a->preferredHeight = 40;
         auto* b = kids[1]->AddComponent<LayoutElement>();
         b->preferredHeight = 60;
         b->flexibleHeight = 1;
         auto* c = kids[2]->AddComponent<LayoutElement>();
         c->preferredHeight = 20;
         // With weights 1 and 3 the spare 160 splits into 40 and 120: the second child gets 60 +
         // 40 = 100, this one 20 + 120 = 140. The first has no weight and keeps its 40.
         c->flexibleHeight = 3;
       },
       // 280 inside, 120 preferred: 160 spare split 1:3.
       {{0, 10, 400, 40}, {0, 50, 400, 100}, {0, 150, 400, 140}}},
      {"column reversed, inactive and ignored children left out",
       true,
       [](HorizontalOrVerticalLayoutGroup& g, std::vector<GameObject*>& kids) {
         g.spacing = 5;
         // The last sibling comes first: the new child, 15 high, sits at the top, and the first
         // child follows at 15 + 5 = 20.
         g.reverseArrangement = true;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
         kids[1]->SetActive(false);
         kids[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
         // The new child is added to the group, but the list keeps only the two that are laid out,
         // since each entry is checked against an expected rectangle.
         kids = {kids[0], Place(kids[0]->scene(), "d", kids[0]->parent(), {0, 0, 30, 15})};
       },
       {{0, 20, 50, 20}, {0, 0, 30, 15}}},
      {"column shrinks towards minimum sizes when space is short",
       true,
       [](HorizontalOrVerticalLayoutGroup& g, std::vector<GameObject*>& kids) {
         g.childControlWidth = g.childControlHeight = true;
         g.childForceExpandWidth = g.childForceExpandHeight = false;
         for (auto* k : kids) {
           auto* e = k->AddComponent<LayoutElement>();
           e->minHeight = 50;
           // Space for half the way from minimum to preferred gives each child 50 + (150 - 50) / 2
           // = 100.
           e->preferredHeight = 150;
         }
       },
       // 300 lies halfway between 150 (min) and 450 (preferred).
       {{0, 0, 0, 100}, {0, 100, 0, 100}, {0, 200, 0, 100}}},
  };
  for (const auto& c : cases) {
    // A new scene for each case, so that no children or settings carry over.
    Scene scene;
    GameObject* groupObject = Place(scene, "group", nullptr, {100, 100, 400, 300});
    // The cast gives both branches a common type; pointers to the two group classes would not
    // convert to each other.
    HorizontalOrVerticalLayoutGroup* group =
        c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(groupObject->AddComponent<VerticalLayoutGroup>())
                   : groupObject->AddComponent<HorizontalLayoutGroup>();
    std::vector<GameObject*> kids = {Place(scene, "a", groupObject, {0, 0, 50, 20}),
                                     Place(scene, "b", groupObject, {0, 0, 60, 30}),
                                     Place(scene, "c", groupObject, {0, 0, 70, 40})};
    c.setup(*group, kids);
    LayoutRebuilder::ForceRebuildLayoutImmediate(groupObject);
    // Checked after the setup, which may have changed the list, and before the loop indexes both.
    ASSERT_EQ(kids.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < kids.size(); ++i)
      ExpectRect(FromTopLeft(groupObject, kids[i]), c.expected[i], c.name + " child " + kids[i]->name());
  }
}

struct GridCase {
  std::string name;
  GridLayoutGroup::Constraint constraint;
  // Columns or rows, depending on the constraint; the flexible case passes 0, as its column count
  // comes from the width.
  int count;
  GridLayoutGroup::Corner corner;
  std::vector<Vec2> expected;  // top-left of each child from the grid's top-left
};

TEST(UiLayout, GridFillsCellsFromItsStartCorner) {
  using G = GridLayoutGroup;
  const std::vector<GridCase> cases = {
      {"two columns from the upper left",
       G::Constraint::FixedColumnCount,
       2,
       G::Corner::UpperLeft,
       {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
      {"two columns from the lower right",
       G::Constraint::FixedColumnCount,
       2,
       G::Corner::LowerRight,
       {{110, 110}, {0, 110}, {110, 55}, {0, 55}, {110, 0}}},
      {"two rows",
       G::Constraint::FixedRowCount,
       2,
       G::Corner::UpperLeft,
       {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
      {"flexible: as many columns as fit 350 units",
       G::Constraint::Flexible,
       0,
       G::Corner::UpperLeft,
       {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
  };
  for (const auto& c : cases) {
    Scene scene;
    // At 350 wide, three cells and two gaps take 320 and fit, while a fourth would need 430.
    GameObject* gridObject = Place(scene, "grid", nullptr, {0, 0, 350, 400});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    // Together with the cell size this makes steps of 110 across and 55 down, which the expected
    // positions are built from.
    grid->spacing = {10, 5};
    grid->constraint = c.constraint;
    // With two rows, five cells need three columns; they still fill row by row, so the second row
    // holds two.
    grid->constraintCount = c.count;
    // The corner changes the filling order, not where the block lies: from the lower right, the
    // first cell takes (110, 110) and the block stays at the grid's top-left.
    grid->startCorner = c.corner;
    std::vector<GameObject*> kids;
    // The cells start at 1 x 1, so a size of 100 x 50 afterwards can only come from the grid.
    for (int i = 0; i < 5; ++i) kids.push_back(Place(scene, "cell" + std::to_string(i), gridObject, {0, 0, 1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridObject);
    for (int i = 0; i < 5; ++i)
      ExpectRect(FromTopLeft(gridObject, kids[i]), {c.expected[i].x, c.expected[i].y, 100, 50},
                 c.name + " cell " + std::to_string(i));
  }
}

TEST(UiLayout, FitterSizesToTextAndToAGroupOfTexts) {
  Scene scene;
  // The estimate metrics: 0.55 x size per glyph, 1.2 x size per line.
  GameObject* label = Place(scene, "label", nullptr, {0, 0, 200, 10});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 40;
  text->SetText("hello world");  // 242 wide unwrapped; wraps into two lines at 200
  auto* fitter = label->AddComponent<ContentSizeFitter>();
  // Only the height is fitted, so the width stays 200 and the text wraps: two lines of 1.2 x 40 =
  // 48 make 96.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(label);
  EXPECT_NEAR(label->rect().Size().y, 96, 0.01f);
  // The preferred width ignores the current wrapping: 11 glyphs x 0.55 x 40 = 242.
  EXPECT_NEAR(text->PreferredWidth(), 242, 0.01f);

  // The width has to be settled before the height is measured; measured at the old 200, the text
  // would still ask for two lines.
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(label);
  EXPECT_NEAR(label->rect().Size().x, 242, 0.01f);
  EXPECT_NEAR(label->rect().Size().y, 48, 0.01f);  // one line once it is wide enough

  // A list: a column of labels whose content grows with them, settled by the frame.
  GameObject* content = Place(scene, "content", nullptr, {500, 0, 300, 10});
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  // The labels start at 1 x 1 and get their size from the column. Their width must be set first,
  // because it decides how many lines each one needs.
  column->childControlWidth = column->childControlHeight = true;
  column->childForceExpandHeight = false;
  column->spacing = 10;
  column->padding = {0, 0, 4, 6};
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (const char* s : {"one", "two lines here at forty", "three"}) {
    auto* t = Place(scene, s, content, {0, 0, 1, 1})->AddComponent<Text>();
    t->SetText(s);
  }
  // A single frame must settle the labels, the column and the fitter around them, without a forced
  // rebuild.
  scene.Tick(1 / 60.f);
  // 48 + 96 ("two lines here at forty" is 23 glyphs = 506 > 300) + 48, two gaps, padding.
  EXPECT_NEAR(content->rect().Size().y, 48 + 96 + 48 + 20 + 10, 0.01f);
  // The third label starts below the top padding of 4 and the two labels before it, each followed
  // by a gap of 10, at 168.
  EXPECT_NEAR(FromTopLeft(content, content->child(2)).y, 4 + 48 + 10 + 96 + 10, 0.01f);
}

}  // namespace

namespace {

TEST(UiLayout, FramesKeepAnimatedChildrenUntilTheLayoutChanges) {
  Scene scene;
  GameObject* row = Place(scene, "row", nullptr, {0, 0, 600, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  GameObject* a = Place(scene, "a", row, {0, 0, 100, 100});
  GameObject* b = Place(scene, "b", row, {0, 0, 100, 100});
  // The first frame lays the row out, so the steps below start from a settled state.
  scene.Tick(1 / 60.f);
  EXPECT_NEAR(FromTopLeft(row, b).x, 100, 0.01f);

  // An animation lifts `a`; nothing about the layout changed, so the frame leaves it there.
  a->rect().SetAnchoredPosition(a->rect().anchoredPosition() + Vec2{0, 30});
  scene.Tick(1 / 60.f);
  // Negative because y runs down here: the child stands 30 above the row's top.
  EXPECT_NEAR(FromTopLeft(row, a).y, -30, 0.01f);

  // A new first child moves both along the row: they are placed again on that axis, while the
  // lift, on the axis that did not change, stays.
  Place(scene, "first", row, {0, 0, 50, 100})->SetAsFirstSibling();
  scene.Tick(1 / 60.f);
  // The new child is 50 wide, so this one moves from 0 to 50 and the next from 100 to 150.
  ExpectRect(FromTopLeft(row, a), {50, -30, 100, 100}, "a after the insert");
  ExpectRect(FromTopLeft(row, b), {150, 0, 100, 100}, "b after the insert");

  // A rebuild on request places everything, changed or not.
  b->rect().SetAnchoredPosition({999, 999});
  // The call names a child, not the row, and must still lay out the row that places it.
  LayoutRebuilder::ForceRebuildLayoutImmediate(b);
  ExpectRect(FromTopLeft(row, b), {150, 0, 100, 100}, "b after a forced rebuild");
}

}  // namespace
