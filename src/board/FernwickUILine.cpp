#include "board/FernwickUILine.h"

#include "board/UILine.h"

namespace Fernwick {

void UILine::SetPoints(const std::vector<Platform::Vec2>& newPoints) {
  linePoints.clear();
  for (size_t i = 0; i < newPoints.size(); i++) {
    if (i > 0 && newPoints[i] == newPoints[i - 1]) continue;
    linePoints.push_back(newPoints[i]);
  }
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
