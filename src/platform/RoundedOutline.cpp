/*
 * Builds a rounded frame as a closed strip of quads between an outer and an inner arc at each
 * corner. Draw() compares the current rectangle with the one last built for, so a resize rebuilds
 * the mesh first.
 */
#include "platform/RoundedOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/GameObject.h"

namespace Platform {

void RoundedOutline::Draw(DrawContext& ctx) {
  if (rectTransform().LocalRect() != builtFor_) SetVerticesDirty();
  MeshGraphic::Draw(ctx);
}

void RoundedOutline::PopulateMesh(MeshData& mesh) {
  Rect r = rectTransform().LocalRect();
  // Recorded before the early return, so an empty rectangle is not rebuilt on each draw.
  builtFor_ = r;
  float half = std::min(r.width, r.height) * 0.5f;
  if (half <= 0) return;
  float outer = std::clamp(radius, 0.0f, half);
  float band = std::clamp(thickness, 0.0f, half);
  // Radius 10 and thickness 4 put the arcs at 10 and 6.
  float inner = std::max(0.0f, outer - band);
  // At least one step, as the angle divides by it.
  int steps = std::max(1, cornerSteps);
  // Corner centres counter-clockwise from the top right; each quarter starts at its angle.
  const Vec2 centres[4] = {{r.x + r.width - outer, r.y + r.height - outer},
                           {r.x + outer, r.y + r.height - outer},
                           {r.x + outer, r.y + outer},
                           {r.x + r.width - outer, r.y + outer}};
  int first = -1, previousOut = -1, previousIn = -1;
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= steps; ++s) {
      float angle = float(std::numbers::pi) * 0.5f * (float(corner) + float(s) / float(steps));
      Vec2 dir{std::cos(angle), std::sin(angle)};
      int out = mesh.AddVertex(centres[corner] + dir * outer);
      int in = mesh.AddVertex(centres[corner] + dir * inner);
      // Between corners this quad forms the straight side.
      if (previousOut >= 0) mesh.AddQuad(previousOut, out, in, previousIn);
      // Each outer vertex is followed by its inner one, so first + 1 closes the inner edge.
      if (first < 0) first = out;
      previousOut = out;
      previousIn = in;
    }
  // Close the band back to the first corner's start.
  mesh.AddQuad(previousOut, first, first + 1, previousIn);
}

}  // namespace Platform
