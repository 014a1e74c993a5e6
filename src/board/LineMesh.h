#pragma once
// The triangles of a thick polyline with semicircular end caps and filled joints, in the
// line's local coordinates. Both line graphics build their meshes with it.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace Tessary {

struct LineMesh {
  std::vector<Platform::Vec2> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  int TriangleCount() const { return int(indices.size() / 3); }
};

struct LineStyle {
  float thickness = 10.0f;            // half the width: the quad extends this far to each side
  int lineRoundness = 0;              // triangles per end cap and joint fan; 0 = flat ends, open joints
  bool singleTriangleJoints = false;  // fill a joint with one triangle instead of a fan
};

// Rebuilds `out` for `points` (fewer than two points draw nothing).
void BuildLineMesh(const std::vector<Platform::Vec2>& points, const LineStyle& style, LineMesh& out);

// Replaces `out` with `points`, leaving out each point equal to the one before it.
void AssignWithoutRepeats(const std::vector<Platform::Vec2>& points, std::vector<Platform::Vec2>& out);

}  // namespace Tessary
