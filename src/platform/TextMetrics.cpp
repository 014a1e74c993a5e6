/*
 * Keeps the one metrics pointer the toolkit shares and falls back to a built-in estimate while it
 * is null.
 */
#include "platform/TextMetrics.h"

namespace Platform {
namespace {
class EstimateMetrics final : public TextMetrics {
 public:
  float MeasureWidth(std::string_view text, float size, const std::string&, bool) override {
    int glyphs = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so a two-byte "é" is one glyph.
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++glyphs;
    return glyphs * size * 0.55f;
  }
  float LineHeight(float size, const std::string&) override { return size * 1.2f; }
};
EstimateMetrics g_estimate;
TextMetrics* g_metrics = nullptr;
}  // namespace

TextMetrics& GetTextMetrics() { return g_metrics ? *g_metrics : g_estimate; }
void SetTextMetrics(TextMetrics* metrics) { g_metrics = metrics; }

}  // namespace Platform
