#include "board/UILine.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "board/CubicSpline.h"
#include "platform/Log.h"

namespace Tessary {

namespace {
bool AllFinite(const std::vector<Platform::Vec2>& points) {
  for (auto& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}
}  // namespace

void CopyLineMesh(const LineMesh& line, Platform::MeshData& mesh) {
  mesh.Clear();
  mesh.vertices.reserve(line.vertices.size());
  for (auto& v : line.vertices) mesh.vertices.push_back({v, Platform::Color{1, 1, 1, 1}, {0, 0}});
  mesh.indices.assign(line.indices.begin(), line.indices.end());
}

void UILine::SetPoints(const std::vector<Platform::Vec2>& newPoints) {
  AssignWithoutRepeats(newPoints, linePoints);

  // Non-finite points would make the fit meaningless; such a line is drawn unsmoothed.
  if (cubicSpline && linePoints.size() >= 3 && AllFinite(linePoints)) {
    if (cubicSplinePoints < int(linePoints.size())) cubicSplinePoints = int(linePoints.size());
    xs_.clear();
    ys_.clear();
    for (auto& p : linePoints) {
      xs_.push_back(p.x);
      ys_.push_back(p.y);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    try {
      CubicSpline::FitParametric(xs_, ys_, cubicSplinePoints, outX_, outY_, nan, nan, nan, nan);
      smoothed_.clear();
      for (size_t i = 0; i < outX_.size(); i++) smoothed_.push_back({outX_[i], outY_[i]});
      // Knots a hair apart can divide by zero inside the fit; keep the straight line then.
      if (AllFinite(smoothed_)) linePoints.swap(smoothed_);
    } catch (const std::invalid_argument& e) {
      // Points too close together for the fit: the line is still drawn, only not smoothed.
      Platform::Log::Warning(std::string("[UILine] Spline fit failed, drawing the points as they are: ") + e.what());
    }
  }
  SetVerticesDirty();
}

void UILine::PopulateMesh(Platform::MeshData& mesh) {
  LineStyle style;
  style.thickness = thickness;
  style.lineRoundness = lineRoundness;
  style.singleTriangleJoints = cubicSpline;
  BuildLineMesh(linePoints, style, scratch_);
  CopyLineMesh(scratch_, mesh);
}

}  // namespace Tessary
