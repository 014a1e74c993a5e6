#pragma once
// Font measurement the UI toolkit uses for preferred sizes and line breaking. The backend that
// owns real fonts installs itself with SetTextMetrics; until then a rough fixed-width estimate
// keeps pure-logic tests running.
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace Platform {

struct DrawList;

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in canvas units of one line of `text` at font size `size` (canvas units).
  virtual float MeasureWidth(std::string_view text, float size, const std::string& font, bool bold) = 0;
  // Distance between baselines of consecutive lines at `size`.
  virtual float LineHeight(float size, const std::string& font) = 0;
  // Whether real fonts back the measurements (false: the fixed-width estimate).
  virtual bool HasFont() { return false; }
  // Rasterises the list's text ahead of its first draw into a target of that pixel size, for a
  // backend that keeps rasterised text; the others have nothing to prepare.
  virtual void PrerenderText(const DrawList& list, Vec2 targetPixels) {}
};

TextMetrics& GetTextMetrics();
void SetTextMetrics(TextMetrics* metrics);  // null restores the estimate

}  // namespace Platform
