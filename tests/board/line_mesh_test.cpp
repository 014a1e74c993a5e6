// The line's triangles: caps, quads and joints, with exact vertex positions.
#include <gtest/gtest.h>

#include <cmath>

#include "board/LineMesh.h"

using Platform::Vec2;
using Tessary::BuildLineMesh;
using Tessary::LineMesh;
using Tessary::LineStyle;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

LineStyle Style(float thickness, int roundness, bool singleTriangleJoints = false) {
  LineStyle s;
  s.thickness = thickness;
  s.lineRoundness = roundness;
  s.singleTriangleJoints = singleTriangleJoints;
  return s;
}

}  // namespace

TEST(LineMesh, FewerThanTwoPointsDrawNothing) {
  LineMesh m;
  m.vertices.push_back({1, 1});  // left over from an earlier build
  BuildLineMesh({}, Style(10, 4), m);
  EXPECT_TRUE(m.vertices.empty());
  BuildLineMesh({{5, 5}}, Style(10, 4), m);
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
}

TEST(LineMesh, TwoPointsMakeOneQuadWithHalfDiscCaps) {
  LineMesh m;
  BuildLineMesh({{0, 0}, {100, 0}}, Style(10, 4), m);
  ASSERT_EQ(m.TriangleCount(), 4 + 2 + 4);

  // Start cap: 4 triangles around (0,0), from straight down, over the back, to straight up.
  ExpectNear(m.vertices[0], {0, -10});
  ExpectNear(m.vertices[2], {0, 0});
  ExpectNear(m.vertices[10], {0, 10});
  for (int t = 0; t < 4; t++) {
    Vec2 rim = m.vertices[t * 3 + 1];
    EXPECT_NEAR(Vec2::Distance(rim, {0, 0}), 10, 1e-4);
    EXPECT_LE(rim.x, 1e-4);  // the cap lies behind the start
  }

  // The quad: P0 - n*t, P1 - n*t, P1 + n*t, P0 + n*t with n = (0, -1) on the right.
  ExpectNear(m.vertices[12], {0, 10});
  ExpectNear(m.vertices[13], {100, 10});
  ExpectNear(m.vertices[14], {100, -10});
  ExpectNear(m.vertices[15], {0, -10});
  EXPECT_EQ(m.indices[12], 12u);
  EXPECT_EQ(m.indices[13], 13u);
  EXPECT_EQ(m.indices[14], 14u);
  EXPECT_EQ(m.indices[15], 14u);
  EXPECT_EQ(m.indices[16], 15u);
  EXPECT_EQ(m.indices[17], 12u);

  // End cap ahead of the end point.
  for (int t = 0; t < 4; t++) {
    Vec2 rim = m.vertices[16 + t * 3 + 1];
    EXPECT_NEAR(Vec2::Distance(rim, {100, 0}), 10, 1e-4);
    EXPECT_GE(rim.x, 100 - 1e-4);
  }
}

TEST(LineMesh, RoundnessZeroGivesFlatEndsAndOpenJoints) {
  LineMesh m;
  BuildLineMesh({{0, 0}, {100, 0}, {100, 100}}, Style(10, 0), m);
  EXPECT_EQ(m.TriangleCount(), 4);
  EXPECT_EQ(m.vertices.size(), 8u);
}

TEST(LineMesh, RightAngleFillsTheOuterCornerWithAFan) {
  // A left turn at (100, 0): the gap is on the lower right, between (100, -10) and (110, 0).
  LineMesh m;
  BuildLineMesh({{0, 0}, {100, 0}, {100, 100}}, Style(10, 4), m);
  ASSERT_EQ(m.TriangleCount(), 4 + 2 + 2 + 4 + 4);
  size_t fan = 12 + 4 + 4;  // after the start cap and both quads
  ExpectNear(m.vertices[fan + 0], {110, 0});
  for (int t = 0; t < 4; t++) {
    Vec2 rim = m.vertices[fan + t * 3 + 1];
    ExpectNear(m.vertices[fan + t * 3 + 2], {100, 0});
    EXPECT_NEAR(Vec2::Distance(rim, {100, 0}), 10, 1e-4);
    EXPECT_GE(rim.x, 100 - 1e-4);
    EXPECT_LE(rim.y, 1e-4);
  }
  ExpectNear(m.vertices[fan + 10], {100, -10});

  // The spline option fills it with the single triangle of the two corners and the joint.
  BuildLineMesh({{0, 0}, {100, 0}, {100, 100}}, Style(10, 4, true), m);
  ASSERT_EQ(m.TriangleCount(), 4 + 2 + 2 + 1 + 4);
  ExpectNear(m.vertices[fan + 0], {100, -10});
  ExpectNear(m.vertices[fan + 1], {110, 0});
  ExpectNear(m.vertices[fan + 2], {100, 0});
}

TEST(LineMesh, RightTurnFillsTheOtherSideAndStraightRunsAddNoJoint) {
  LineMesh m;
  BuildLineMesh({{0, 0}, {100, 0}, {100, -100}}, Style(10, 2), m);
  size_t fan = 6 + 4 + 4;
  for (int t = 0; t < 2; t++) {
    Vec2 rim = m.vertices[fan + t * 3 + 1];
    EXPECT_GE(rim.x, 100 - 1e-4);
    EXPECT_GE(rim.y, -1e-4);  // upper right
  }

  BuildLineMesh({{0, 0}, {50, 0}, {100, 0}}, Style(10, 2), m);
  EXPECT_EQ(m.TriangleCount(), 2 + 2 + 2 + 2);
}

TEST(LineMesh, RepeatedPointIsSkipped) {
  LineMesh once, twice;
  BuildLineMesh({{0, 0}, {100, 0}, {100, 100}}, Style(10, 3), once);
  BuildLineMesh({{0, 0}, {100, 0}, {100, 0}, {100, 100}}, Style(10, 3), twice);
  EXPECT_EQ(once.vertices, twice.vertices);
  EXPECT_EQ(once.indices, twice.indices);
}
