#pragma once
// The outline of a rounded rectangle over the element's rectangle: a band `thickness` wide just
// inside its edge, with corners of `radius`. It follows the rectangle's size as it changes.
#include "platform/MeshGraphic.h"

namespace Platform {

class RoundedOutline : public MeshGraphic {
 public:
  float radius = 24;    // outer corner radius, in local units
  float thickness = 6;  // width of the band, in local units
  int cornerSteps = 8;  // segments per quarter circle

  void Draw(DrawContext& ctx) override;

 protected:
  void PopulateMesh(MeshData& mesh) override;

 private:
  Rect builtFor_;
};

}  // namespace Platform
