#pragma once
// Cubic spline interpolation through knots, solved for the first derivatives, and a parametric
// fit of a 2D polyline (x and y each against the distance along the line). Misuse is an
// argument error (std::invalid_argument); NaN end slopes give natural ends.
#include <vector>

namespace Tessary {

class CubicSpline {
 public:
  std::vector<float> a, b;          // segment coefficients, one per interval
  std::vector<float> xOrig, yOrig;  // the fitted knots
  int _lastIndex = 0;               // evaluation cursor

  // Fits (x, y) with x strictly increasing. Returns nothing useful; evaluate with Eval.
  void Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
           bool debug = false);
  // Evaluates the fit at sorted values.
  std::vector<float> Eval(const std::vector<float>& x, bool debug = false);
  float EvalSpline(float x, int j, bool debug = false) const;

  // Samples a smooth curve through the polyline (x[i], y[i]) at `nOutputPoints` equally spaced
  // distances along it. End directions with a NaN component give natural ends.
  static void FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                            std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy, float lastDx,
                            float lastDy);

 private:
  int GetNextXIndex(float x);
};

}  // namespace Tessary
