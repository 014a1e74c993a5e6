#include "board/LineMesh.h"

#include <algorithm>
#include <cmath>

namespace Tessary {

namespace {

using Platform::Vec2;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Counter-clockwise for positive angles.
Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 Normalize(Vec2 v) {
  float l = v.Length();
  return l > 0 ? Vec2{v.x / l, v.y / l} : Vec2{};
}

uint32_t AddVertex(LineMesh& m, Vec2 p) {
  m.vertices.push_back(p);
  return uint32_t(m.vertices.size() - 1);
}

void AddTriangle(LineMesh& m, Vec2 a, Vec2 b, Vec2 c) {
  uint32_t i = AddVertex(m, a);
  AddVertex(m, b);
  AddVertex(m, c);
  m.indices.insert(m.indices.end(), {i, i + 1, i + 2});
}

// A fan of `lineRoundness` triangles around `center`, spanning `angle` degrees centred on
// `direction`.
void PopulateCircle(LineMesh& m, const LineStyle& style, Vec2 center, Vec2 direction, float angle) {
  int r = style.lineRoundness;
  if (r <= 0) return;
  Vec2 start = Normalize(Rotate(direction, angle / 2));
  Vec2 previous = start;
  for (int k = 1; k <= r; k++) {
    Vec2 next = Normalize(Rotate(start, -k * angle / r));
    AddTriangle(m, center + previous * style.thickness, center + next * style.thickness, center);
    previous = next;
  }
}

}  // namespace

void AssignWithoutRepeats(const std::vector<Vec2>& points, std::vector<Vec2>& out) {
  // `points` may be `out` itself (a caller handing the line its own points back).
  if (&points != &out) out = points;
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void BuildLineMesh(const std::vector<Vec2>& points, const LineStyle& style, LineMesh& out) {
  out.Clear();
  size_t m = points.size();
  if (m < 2) return;

  PopulateCircle(out, style, points[0], points[0] - points[1], 180.0f);

  bool havePrevious = false;
  Vec2 prevDir{}, prevEndCorner[2]{};
  for (size_t i = 1; i < m; i++) {
    Vec2 from = points[i - 1], to = points[i];
    if (from == to) continue;
    Vec2 d = Normalize(to - from);
    Vec2 n = Normalize(Rotate(d, -90.0f));
    Vec2 side = n * style.thickness;

    uint32_t v = uint32_t(out.vertices.size());
    out.vertices.insert(out.vertices.end(), {from - side, to - side, to + side, from + side});
    out.indices.insert(out.indices.end(), {v, v + 1, v + 2, v + 2, v + 3, v});

    if (havePrevious) {
      float cross = prevDir.x * d.y - prevDir.y * d.x;
      float dot = Vec2::Dot(prevDir, d);
      float turn = std::atan2(cross, dot) / kDegToRad;
      if (turn > 0 || turn < 0) {
        // n points to the right of the direction of travel: a left (counter-clockwise) turn
        // opens the gap on the +n side, a right turn on the -n side.
        int s = turn > 0 ? 1 : 0;
        Vec2 a = prevEndCorner[s];
        Vec2 b = s == 1 ? from + side : from - side;
        if (style.singleTriangleJoints) {
          AddTriangle(out, a, b, from);
        } else {
          Vec2 mid = (a + b) * 0.5f - from;
          PopulateCircle(out, style, from, mid, std::fabs(turn));
        }
      }
    }
    prevDir = d;
    prevEndCorner[0] = to - side;
    prevEndCorner[1] = to + side;
    havePrevious = true;
  }

  PopulateCircle(out, style, points[m - 1], points[m - 1] - points[m - 2], 180.0f);
}

}  // namespace Tessary
