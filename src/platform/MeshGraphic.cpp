/*
 * Rebuilds a cached triangle mesh when it is marked dirty, then copies it into a draw command with
 * its positions converted to canvas space.
 */
#include "platform/MeshGraphic.h"

#include "platform/DrawContext.h"

namespace Platform {

const MeshData& MeshGraphic::Mesh() {
  if (dirty_) {
    mesh_.Clear();
    PopulateMesh(mesh_);
    dirty_ = false;
  }
  return mesh_;
}

void MeshGraphic::Draw(DrawContext& ctx) {
  const MeshData& mesh = Mesh();
  // Returning before ctx.Add keeps an empty mesh from leaving a command with nothing to draw.
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  DrawCommand& cmd = ctx.Add(DrawCommand::Kind::Mesh);
  Affine2D toCanvas = ctx.CanvasFromLocal();
  cmd.color = color_;
  cmd.alpha = ctx.alpha;
  cmd.sprite = sprite;
  // Vertex colours stay as built; the renderer multiplies them by the command's colour.
  cmd.vertices.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const auto& v = mesh.vertices[i];
    cmd.vertices[i] = {toCanvas.Apply(v.position), v.color, v.uv};
  }
  cmd.indices.assign(mesh.indices.begin(), mesh.indices.end());
}

}  // namespace Platform
