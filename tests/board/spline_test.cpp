// Cubic spline, parametric fit and the tridiagonal solve, checked against values worked out by
// hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "board/CubicSpline.h"
#include "board/TriDiagonalMatrixF.h"

using Tessary::CubicSpline;
using Tessary::TriDiagonalMatrixF;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

template <class F>
std::string ErrorOf(F f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(TriDiagonalMatrix, SolvesAndReadsItsDiagonals) {
  // [2 1 0; 1 4 1; 0 1 2] x = [3 0 -3]  ->  x = [1.5 0 -1.5]
  TriDiagonalMatrixF m(3);
  m.Set(0, 0, 2);
  m.Set(0, 1, 1);
  m.Set(1, 0, 1);
  m.Set(1, 1, 4);
  m.Set(1, 2, 1);
  m.Set(2, 1, 1);
  m.Set(2, 2, 2);
  auto x = m.Solve({3, 0, -3});
  ASSERT_EQ(x.size(), 3u);
  EXPECT_FLOAT_EQ(x[0], 1.5f);
  EXPECT_NEAR(x[1], 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(x[2], -1.5f);

  EXPECT_EQ(m.Get(1, 1), 4.0f);
  EXPECT_EQ(m.Get(1, 0), 1.0f);  // sub-diagonal A[1]
  EXPECT_EQ(m.Get(0, 1), 1.0f);  // super-diagonal C[0]
  EXPECT_EQ(m.Get(0, 2), 0.0f);
  EXPECT_EQ(m.N(), 3);
  EXPECT_EQ(TriDiagonalMatrixF().N(), 0);
}

TEST(TriDiagonalMatrix, RejectsMisuse) {
  TriDiagonalMatrixF m(3);
  EXPECT_EQ(ErrorOf([&] { m.Set(0, 2, 1); }), "Only the main, super, and sub diagonals can be set.");
  EXPECT_EQ(ErrorOf([&] { m.Solve({1, 2}); }), "The input d is not the same size as this matrix.");
}

TEST(CubicSpline, NaturalFitThroughThreeKnots) {
  // Natural ends: k = (1.5, 0, -1.5), so a = (0.5, 1), b = (1, 0.5).
  CubicSpline s;
  s.Fit({0, 1, 2}, {0, 1, 0}, kNaN, kNaN);
  ASSERT_EQ(s.a.size(), 2u);
  EXPECT_FLOAT_EQ(s.a[0], 0.5f);
  EXPECT_FLOAT_EQ(s.b[0], 1.0f);
  EXPECT_FLOAT_EQ(s.a[1], 1.0f);
  EXPECT_FLOAT_EQ(s.b[1], 0.5f);

  auto y = s.Eval({0, 0.5f, 1, 1.5f, 2});
  EXPECT_FLOAT_EQ(y[0], 0.0f);
  EXPECT_FLOAT_EQ(y[1], 0.6875f);
  EXPECT_FLOAT_EQ(y[2], 1.0f);
  EXPECT_FLOAT_EQ(y[3], 0.6875f);
  EXPECT_FLOAT_EQ(y[4], 0.0f);
}

TEST(CubicSpline, ClampedSlopesAreHonoured) {
  // A straight line y = 2x with its own slope at both ends stays a straight line.
  CubicSpline s;
  s.Fit({0, 1, 3}, {0, 2, 6}, 2.0f, 2.0f);
  auto y = s.Eval({0.25f, 2.0f});
  EXPECT_NEAR(y[0], 0.5f, 1e-5);
  EXPECT_NEAR(y[1], 4.0f, 1e-5);
}

TEST(CubicSpline, RejectsMisuse) {
  CubicSpline s;
  EXPECT_EQ(ErrorOf([&] { s.Eval({0}); }), "Fit must be called before you can evaluate.");
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(ErrorOf([&] { s.Fit({0, 1}, {0, 1}, inf, kNaN); }), "startSlope and endSlope cannot be infinity.");
  s.Fit({0, 1, 2}, {0, 1, 0}, kNaN, kNaN);
  EXPECT_EQ(ErrorOf([&] { s.Eval({1.5f, 0.5f}); }), "The X values to evaluate must be sorted.");
  std::vector<float> xs, ys;
  EXPECT_EQ(ErrorOf([&] {
              CubicSpline::FitParametric({0, 1}, {0, 1}, 3, xs, ys, 0, 0, kNaN, kNaN);
            }),
            "The input vector is too small to be normalized.");
}

TEST(CubicSpline, ParametricFitStartsAndEndsOnTheLine) {
  // A right angle: distances 0, 100, 200; samples at 0, 100 and 200 hit the three corners.
  std::vector<float> xs, ys;
  CubicSpline::FitParametric({0, 100, 100}, {0, 0, 100}, 3, xs, ys, kNaN, kNaN, kNaN, kNaN);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_FLOAT_EQ(xs[0], 0);
  EXPECT_FLOAT_EQ(ys[0], 0);
  EXPECT_FLOAT_EQ(xs[1], 100);
  EXPECT_FLOAT_EQ(ys[1], 0);
  EXPECT_NEAR(xs[2], 100, 1e-3);
  EXPECT_NEAR(ys[2], 100, 1e-3);

  // Finer sampling rounds the corner: y against distance has knot slopes -0.25, 0.5, 1.25,
  // so halfway along the first leg y = 0.25 * (-25 * 0.5 - 50 * 0.5) = -9.375.
  CubicSpline::FitParametric({0, 100, 100}, {0, 0, 100}, 5, xs, ys, kNaN, kNaN, kNaN, kNaN);
  ASSERT_EQ(xs.size(), 5u);
  EXPECT_NEAR(ys[1], -9.375f, 1e-3);
  EXPECT_FLOAT_EQ(xs[2], 100);
  EXPECT_FLOAT_EQ(ys[2], 0);
}
