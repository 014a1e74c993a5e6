#pragma once
// A thick polyline with round end caps and filled joints, drawn as a mesh in its rectangle's
// local coordinates; optionally smoothed through a parametric cubic spline first. The wheel
// draws its selection line with it.
#include <vector>

#include "board/LineMesh.h"
#include "platform/Math.h"
#include "platform/MeshGraphic.h"

namespace Tessary {

class UILine : public Platform::MeshGraphic {
 public:
  float thickness = 10.0f;
  int lineRoundness = 8;
  bool cubicSpline = false;
  int cubicSplinePoints = 20;

  // Replaces the points (dropping a point equal to the one before it) and rebuilds the mesh.
  void SetPoints(const std::vector<Platform::Vec2>& newPoints);
  std::vector<Platform::Vec2>& LinePoints() { return linePoints; }

  std::vector<Platform::Vec2> linePoints;

 protected:
  void PopulateMesh(Platform::MeshData& mesh) override;

 private:
  LineMesh scratch_;
  std::vector<float> xs_, ys_, outX_, outY_;
  std::vector<Platform::Vec2> smoothed_;
};

// Copies a built line into a graphic's mesh with the graphic's colour and uv (0, 0).
void CopyLineMesh(const LineMesh& line, Platform::MeshData& mesh);

}  // namespace Tessary
