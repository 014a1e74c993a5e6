#pragma once
// The framework's line graphic: the same thick polyline with caps and joints, without smoothing.
#include <vector>

#include "board/LineMesh.h"
#include "platform/Math.h"
#include "platform/MeshGraphic.h"

namespace Fernwick {

class UILine : public Platform::MeshGraphic {
 public:
  float thickness = 10.0f;
  int lineRoundness = 8;
  std::vector<Platform::Vec2> linePoints;

  std::vector<Platform::Vec2>& LinePoints() { return linePoints; }
  void SetPoints(const std::vector<Platform::Vec2>& newPoints);
  // After changing LinePoints() directly: rebuild the mesh before the next draw.
  void LinePointsUpdated() { SetVerticesDirty(); }

 protected:
  void PopulateMesh(Platform::MeshData& mesh) override;

 private:
  Tessary::LineMesh scratch_;
};

}  // namespace Fernwick
