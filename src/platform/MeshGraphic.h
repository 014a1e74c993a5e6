#pragma once
// A graphic that builds its own triangles. Derived classes fill vertices and indices in local
// space (pivot origin, y up, the same space as RectTransform::LocalRect) in PopulateMesh; the
// mesh is rebuilt after SetVerticesDirty() and converted to canvas space when drawn.
#include <string>
#include <vector>

#include "platform/Graphic.h"

namespace Platform {

struct MeshData {
  struct Vertex {
    Vec2 position;            // local space
    Color color{1, 1, 1, 1};  // multiplied by the graphic's colour
    Vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three per triangle
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Adds a vertex and returns its index, for AddTriangle and AddQuad.
  int AddVertex(Vec2 position, Color color = {1, 1, 1, 1}, Vec2 uv = {}) {
    vertices.push_back({position, color, uv});
    return int(vertices.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }  // by vertex index
  // Two triangles over four vertices given in order around the quad.
  void AddQuad(int a, int b, int c, int d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
};

class MeshGraphic : public Graphic {
 public:
  // Asks for PopulateMesh before the next draw.
  void SetVerticesDirty() { dirty_ = true; }
  const MeshData& Mesh();  // the current mesh, rebuilt first when dirty
  std::string sprite;      // texture for the uvs; empty for untextured

  void Draw(DrawContext& ctx) override;  // the mesh in canvas space, tinted by the colour

 protected:
  // Fills `mesh` (cleared beforehand) with the graphic's triangles.
  virtual void PopulateMesh(MeshData& mesh) = 0;

 private:
  MeshData mesh_;
  bool dirty_ = true;
};

}  // namespace Platform
