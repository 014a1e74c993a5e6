#pragma once
// Font measurement the UI toolkit uses for preferred sizes and line breaking. The backend that
// owns real fonts installs itself with SetTextMetrics; until then a rough fixed-width estimate
// keeps pure-logic tests running.
#include <string>
#include <string_view>

namespace Platform {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width in canvas units of one line of `text` at font size `size` (canvas units).
  virtual float MeasureWidth(std::string_view text, float size, const std::string& font, bool bold) = 0;
  // Distance between baselines of consecutive lines at `size`.
  virtual float LineHeight(float size, const std::string& font) = 0;
};

TextMetrics& GetTextMetrics();
void SetTextMetrics(TextMetrics* metrics);  // null restores the estimate

}  // namespace Platform
