/*
 * Stores a line's points without repeats and marks the mesh dirty; when the mesh is populated, it
 * is built in a reused scratch buffer and copied out.
 */
#include "board/FernwickUILine.h"

#include "board/UILine.h"

namespace Fernwick {

void UILine::SetPoints(const std::vector<Platform::Vec2>& newPoints) {
  Tessary::AssignWithoutRepeats(newPoints, linePoints);
  SetVerticesDirty();
}

void UILine::PopulateMesh(Platform::MeshData& mesh) {
  Tessary::LineStyle style;
  style.thickness = thickness;
  style.lineRoundness = lineRoundness;
  Tessary::BuildLineMesh(linePoints, style, scratch_);
  Tessary::CopyLineMesh(scratch_, mesh);
}

}  // namespace Fernwick
