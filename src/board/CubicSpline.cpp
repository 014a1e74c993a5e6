/*
 * Fits a piecewise cubic by solving a tri-diagonal system for the slope at each knot, then turns
 * the slopes into two coefficients per interval. Fit has to run before Eval, which walks sorted
 * inputs with a cursor that moves forward through the intervals. FitParametric uses two such
 * splines, one for x and one for y, both over the distance along the polyline.
 */
#include "board/CubicSpline.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "board/TriDiagonalMatrixF.h"

namespace Tessary {

namespace {

// Scales to unit length in place. NaN is tested first because it means "natural end" here; it
// would otherwise fail the length comparison and throw. One NaN component makes both NaN, so the x
// and y splines agree on the kind of end. A zero vector throws.
void NormalizeVector(float& dx, float& dy) {
  if (std::isnan(dx) || std::isnan(dy)) {
    dx = dy = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  float d = std::sqrt(dx * dx + dy * dy);
  if (d > std::numeric_limits<float>::denorm_min()) {
    dx /= d;
    dy /= d;
  } else {
    throw std::invalid_argument("The input vector is too small to be normalized.");
  }
}

}  // namespace

void CubicSpline::Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
                      bool debug) {
  if (std::isinf(startSlope) || std::isinf(endSlope))
    throw std::invalid_argument("startSlope and endSlope cannot be infinity.");
  if (x.size() != y.size() || x.size() < 2)
    throw std::invalid_argument("The spline needs at least two knots, as many x as y.");

  xOrig = x;
  yOrig = y;
  int n = int(x.size());
  TriDiagonalMatrixF m(n);
  std::vector<float> r(n);

  float dx1, dy1, dx2, dy2;
  // NaN asks for a natural end, with zero second derivative. For the knots (0, 0) and (1, 2) with
  // both ends natural, the rows are 2k0 + k1 = 6 and k0 + 2k1 = 6, so both slopes come out as 2.
  if (std::isnan(startSlope)) {
    dx1 = x[1] - x[0];
    m.C[0] = 1.0f / dx1;
    m.B[0] = 2.0f * m.C[0];
    r[0] = 3 * (y[1] - y[0]) / (dx1 * dx1);
  } else {
    m.B[0] = 1;
    r[0] = startSlope;
  }

  // Each inner row makes the second derivatives of the two neighbouring pieces equal at knot i.
  // The divisions need x strictly increasing; a repeated x gives a zero dx.
  for (int i = 1; i < n - 1; i++) {
    dx1 = x[i] - x[i - 1];
    dx2 = x[i + 1] - x[i];
    m.A[i] = 1.0f / dx1;
    m.C[i] = 1.0f / dx2;
    m.B[i] = 2.0f * (m.A[i] + m.C[i]);
    dy1 = y[i] - y[i - 1];
    dy2 = y[i + 1] - y[i];
    r[i] = 3 * (dy1 / (dx1 * dx1) + dy2 / (dx2 * dx2));
  }

  if (std::isnan(endSlope)) {
    dx1 = x[n - 1] - x[n - 2];
    dy1 = y[n - 1] - y[n - 2];
    m.A[n - 1] = 1.0f / dx1;
    m.B[n - 1] = 2.0f * m.A[n - 1];
    r[n - 1] = 3 * (dy1 / (dx1 * dx1));
  } else {
    m.B[n - 1] = 1;
    r[n - 1] = endSlope;
  }

  if (debug) std::printf("Tri-diagonal matrix of %d rows\n", n);
  std::vector<float> k = m.Solve(r);

  // a and b measure how far the end slopes depart from the straight chord, so both are zero where
  // the interval is a straight line. Interval i - 1 lies between knots i - 1 and i.
  a.assign(n - 1, 0.0f);
  b.assign(n - 1, 0.0f);
  for (int i = 1; i < n; i++) {
    dx1 = x[i] - x[i - 1];
    dy1 = y[i] - y[i - 1];
    a[i - 1] = k[i - 1] * dx1 - dy1;
    b[i - 1] = -k[i] * dx1 + dy1;
  }
}

// Moves the cursor to the interval holding x. It stops at the last interval, so an x past the
// final knot is extrapolated from there; an x below the current interval's left knot throws. An x
// equal to an inner knot stays in the interval that ends there.
int CubicSpline::GetNextXIndex(float x) {
  if (x < xOrig[_lastIndex]) throw std::invalid_argument("The X values to evaluate must be sorted.");
  while (_lastIndex < int(xOrig.size()) - 2 && xOrig[_lastIndex + 1] < x) _lastIndex++;
  return _lastIndex;
}

float CubicSpline::EvalSpline(float x, int j, bool debug) const {
  float dx = xOrig[j + 1] - xOrig[j];
  float t = (x - xOrig[j]) / dx;
  // At t = 0 and t = 1 the correction term vanishes, so the curve passes exactly through the
  // knots.
  float y = (1 - t) * yOrig[j] + t * yOrig[j + 1] + t * (1 - t) * (a[j] * (1 - t) + b[j] * t);
  if (debug) std::printf("xs = %g, j = %d, t = %g\n", x, j, t);
  return y;
}

std::vector<float> CubicSpline::Eval(const std::vector<float>& x, bool debug) {
  if (a.empty() || xOrig.size() < 2) throw std::invalid_argument("Fit must be called before you can evaluate.");
  std::vector<float> y(x.size());
  // The cursor is rewound so that each call can start again from the first knot.
  _lastIndex = 0;
  for (size_t i = 0; i < x.size(); i++) {
    int j = GetNextXIndex(x[i]);
    y[i] = EvalSpline(x[i], j, debug);
  }
  return y;
}

void CubicSpline::FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
  int n = int(x.size());
  if (int(y.size()) != n || n < 2 || nOutputPoints < 2)
    throw std::invalid_argument("The parametric fit needs at least two points and two output points.");

  // The running distance serves as the knot position for both splines, so consecutive points must
  // differ or two knots would coincide.
  std::vector<float> dists(n);
  dists[0] = 0;
  float totalDist = 0;
  for (int i = 1; i < n; i++) {
    float dx = x[i] - x[i - 1];
    float dy = y[i] - y[i - 1];
    totalDist += std::sqrt(dx * dx + dy * dy);
    dists[i] = totalDist;
  }

  // A length of 10 with 5 output points gives steps of 2.5 and samples at 0, 2.5, 5, 7.5 and 10.
  // Summing the steps may overshoot the end by a rounding error, which GetNextXIndex tolerates.
  float dt = totalDist / (nOutputPoints - 1);
  std::vector<float> times(nOutputPoints);
  times[0] = 0;
  for (int i = 1; i < nOutputPoints; i++) times[i] = times[i - 1] + dt;

  NormalizeVector(firstDx, firstDy);
  NormalizeVector(lastDx, lastDy);

  CubicSpline xSpline;
  xSpline.Fit(dists, x, firstDx / dt, lastDx / dt);
  xs = xSpline.Eval(times);

  CubicSpline ySpline;
  ySpline.Fit(dists, y, firstDy / dt, lastDy / dt);
  ys = ySpline.Eval(times);
}

}  // namespace Tessary
