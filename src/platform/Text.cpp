#include "platform/Text.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/DrawContext.h"
#include "platform/GameObject.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Scene.h"
#include "platform/TextMetrics.h"

namespace Platform {
namespace {

constexpr float kMaxTagSize = 2000;

// A piece of text of one size that contains no space and no line break, or a single space, or
// a line break.
struct Fragment {
  enum class Kind { Word, Space, Break } kind;
  std::size_t begin, length;  // into the tag-free text
  float size;
};

// Reads a size tag value: "40" or "80%" (of `base`). False for anything else.
bool ParseSize(std::string_view value, float base, float& out) {
  bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  if (value.empty() || value.size() > 16) return false;
  std::string digits(value);
  char* end = nullptr;
  float v = std::strtof(digits.c_str(), &end);
  if (end != digits.c_str() + digits.size() || !std::isfinite(v) || v <= 0) return false;
  out = std::min(percent ? base * v / 100.0f : v, kMaxTagSize);
  return true;
}

// Splits rich text into fragments over `plain` (the text with the tags taken out).
void Tokenize(const std::string& text, float base, bool rich, std::string& plain, std::vector<Fragment>& out) {
  std::vector<float> sizes{base};
  auto push = [&](Fragment::Kind kind, std::size_t begin, std::size_t length) {
    if (kind == Fragment::Kind::Word && !out.empty() && out.back().kind == Fragment::Kind::Word &&
        out.back().size == sizes.back() && out.back().begin + out.back().length == begin) {
      out.back().length += length;
      return;
    }
    out.push_back({kind, begin, length, sizes.back()});
  };
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (rich && c == '<') {
      if (text.compare(i, 7, "</size>") == 0 && sizes.size() > 1) {
        sizes.pop_back();
        i += 7;
        continue;
      }
      if (text.compare(i, 6, "<size=") == 0) {
        std::size_t close = text.find('>', i + 6);
        float size = 0;
        if (close != std::string::npos &&
            ParseSize(std::string_view(text).substr(i + 6, close - i - 6), sizes.back(), size)) {
          sizes.push_back(size);
          i = close + 1;
          continue;
        }
      }
    }
    std::size_t at = plain.size();
    plain.push_back(c);
    if (c == '\n')
      push(Fragment::Kind::Break, at, 1);
    else if (c == ' ')
      push(Fragment::Kind::Space, at, 1);
    else if (c != '\r')
      push(Fragment::Kind::Word, at, 1);
    ++i;
  }
}

void AppendRun(std::vector<TextRun>& line, std::string_view text, float size) {
  if (!line.empty() && line.back().size == size)
    line.back().text.append(text);
  else
    line.push_back({std::string(text), size});
}

// The width of a piece of text at a size.
using WidthOf = std::function<float(std::string_view, float)>;

// Breaks `text` into `lines` as Text::LayOut does, with the widths `measure` gives; returns the
// widest line as the sum of its pieces' widths.
float LayOutWith(const std::string& text, float size, bool richText, float maxWidth, const WidthOf& measure,
                 TextLines& lines) {
  std::string plain;
  std::vector<Fragment> fragments;
  Tokenize(text, size, richText, plain, fragments);
  auto width = [&](const Fragment& f) { return measure(std::string_view(plain).substr(f.begin, f.length), f.size); };

  std::size_t usedLines = 0;
  auto newLine = [&]() -> std::vector<TextRun>& {
    if (usedLines == lines.size()) lines.emplace_back();
    auto& l = lines[usedLines++];
    l.clear();
    return l;
  };
  std::vector<TextRun>* line = &newLine();
  float lineWidth = 0, widest = 0;
  float lastSize = size;
  auto endLine = [&] {
    if (line->empty()) line->push_back({" ", lastSize});
  };

  for (std::size_t i = 0; i < fragments.size();) {
    const Fragment& f = fragments[i];
    lastSize = f.size;
    if (f.kind == Fragment::Kind::Break) {
      widest = std::max(widest, lineWidth);
      endLine();
      line = &newLine();
      lineWidth = 0;
      ++i;
      continue;
    }
    // Spaces, then the word that follows them (possibly several fragments of different sizes).
    std::size_t spacesEnd = i;
    float spaceWidth = 0;
    while (spacesEnd < fragments.size() && fragments[spacesEnd].kind == Fragment::Kind::Space)
      spaceWidth += width(fragments[spacesEnd++]);
    std::size_t wordEnd = spacesEnd;
    float wordWidth = 0;
    while (wordEnd < fragments.size() && fragments[wordEnd].kind == Fragment::Kind::Word)
      wordWidth += width(fragments[wordEnd++]);
    bool wraps =
        maxWidth > 0 && !line->empty() && wordEnd > spacesEnd && lineWidth + spaceWidth + wordWidth > maxWidth + 0.01f;
    if (wraps) {
      // The spaces at a wrap are dropped.
      widest = std::max(widest, lineWidth);
      line = &newLine();
      lineWidth = 0;
    } else {
      for (std::size_t s = i; s < spacesEnd; ++s)
        AppendRun(*line, std::string_view(plain).substr(fragments[s].begin, 1), fragments[s].size);
      lineWidth += spaceWidth;
    }
    for (std::size_t w = spacesEnd; w < wordEnd; ++w) {
      const Fragment& word = fragments[w];
      AppendRun(*line, std::string_view(plain).substr(word.begin, word.length), word.size);
      lastSize = word.size;
    }
    lineWidth += wordWidth;
    i = wordEnd;
  }
  endLine();
  lines.resize(usedLines);
  return std::max(widest, lineWidth);
}

}  // namespace

void Text::LayOut(const std::string& text, float size, bool richText, float maxWidth, const std::string& font,
                  bool bold, TextLines& lines) {
  auto& metrics = GetTextMetrics();
  LayOutWith(
      text, size, richText, maxWidth,
      [&](std::string_view piece, float at) { return metrics.MeasureWidth(piece, at, font, bold); }, lines);
}

float Text::LinesWidth(const TextLines& lines, const std::string& font, bool bold) {
  auto& metrics = GetTextMetrics();
  float widest = 0;
  for (const auto& line : lines) {
    float w = 0;
    for (const auto& run : line) w += metrics.MeasureWidth(run.text, run.size, font, bold);
    widest = std::max(widest, w);
  }
  return widest;
}

float Text::LinesHeight(const TextLines& lines, float lineSpacing, const std::string& font) {
  auto& metrics = GetTextMetrics();
  float height = 0;
  for (const auto& line : lines) {
    float tallest = 0;
    for (const auto& run : line) tallest = std::max(tallest, metrics.LineHeight(run.size, font));
    height += tallest * lineSpacing;
  }
  return height;
}

bool Text::Layout::Matches(const Text& t, float s, float w) const {
  return size == s && maxWidth == w && lineSpacing == t.lineSpacing && bold == t.bold && richText == t.richText &&
         text == t.text_ && font == t.font;
}

const TextLines& Text::Layout::Get(const Text& t, float s, float w) {
  if (Matches(t, s, w)) return lines;
  text = t.text_;
  font = t.font;
  size = s;
  maxWidth = w;
  lineSpacing = t.lineSpacing;
  bold = t.bold;
  richText = t.richText;
  LayOut(text, size, richText, maxWidth, font, bold, lines);
  return lines;
}

namespace {
std::atomic<float> g_textScale{1.0f};
}  // namespace

void Text::SetScale(float scale) { g_textScale.store(scale > 0 ? scale : 1.0f, std::memory_order_relaxed); }
float Text::Scale() { return g_textScale.load(std::memory_order_relaxed); }

float Text::ResolvedFontSize() const {
  const float scale = Scale();
  if (!bestFit && scale == 1.0f) return fontSize;
  Vec2 box = rectTransform().Size();
  float key[6] = {box.x, box.y, minFontSize, maxFontSize, fontSize, scale};
  if (fitText_ == text_ && std::equal(key, key + 6, fitKey_)) return fitSize_;
  fitText_ = text_;
  std::copy(key, key + 6, fitKey_);

  // A larger text size raises a label's own size (or a best fit's ceiling) by the factor.
  float floorSize = bestFit ? minFontSize : fontSize;
  float ceiling = (bestFit ? maxFontSize : fontSize) * scale;
  int low = int(std::ceil(std::max(1.0f, floorSize)));
  int high = std::max(low, int(std::floor(ceiling)));
  // The search tries sizes with widths scaled from one measure of each piece at the ceiling: a
  // font measured at many sizes loads its glyphs again for each, and a screen's first frame lays
  // out every label. Only the size found is then measured for real (and stepped down while it
  // does not fit: whole-point glyphs do not scale exactly).
  const float reference = float(high);
  std::unordered_map<std::string, float> measured;
  auto& metrics = GetTextMetrics();
  WidthOf scaled = [&](std::string_view piece, float at) {
    auto [it, added] = measured.try_emplace(std::string(piece), 0.f);
    if (added) it->second = metrics.MeasureWidth(piece, reference, font, bold);
    return it->second * at / reference;
  };
  TextLines trial;
  auto estimatedFit = [&](int size) {
    float widest = LayOutWith(text_, float(size), richText, wrap ? box.x : 0, scaled, trial);
    return LinesHeight(trial, lineSpacing, font) <= box.y + 0.01f && widest <= box.x + 0.01f;
  };
  auto fits = [&](int size) {
    LayOut(text_, float(size), richText, wrap ? box.x : 0, font, bold, trial);
    return LinesHeight(trial, lineSpacing, font) <= box.y + 0.01f && LinesWidth(trial, font, bold) <= box.x + 0.01f;
  };
  // Fitting is monotonic in the size, so search for the largest size that fits.
  const int lowest = low;
  int best = -1;
  while (low <= high) {
    int mid = (low + high) / 2;
    if (estimatedFit(mid)) {
      best = mid;
      low = mid + 1;
    } else
      high = mid - 1;
  }
  while (best >= lowest && !fits(best)) --best;
  if (bestFit && best < lowest) best = lowest;
  // A plain label that does not fit even at its own size keeps that size, as it would at 1.
  fitSize_ = bestFit ? float(best) : std::max(fontSize, float(best));
  return fitSize_;
}

const TextLines& Text::Lines() const {
  float width = wrap ? rectTransform().Size().x : 0;
  return drawn_.Get(*this, ResolvedFontSize(), width);
}

// A label sized to its text asks for room at the player's text size.
float Text::PreferredWidth() const { return LinesWidth(unwrapped_.Get(*this, fontSize * Scale(), 0), font, bold); }

float Text::PreferredHeight() const {
  float width = wrap ? rectTransform().Size().x : 0;
  return LinesHeight(wrapped_.Get(*this, fontSize * Scale(), width), lineSpacing, font);
}

void Text::OnCreate() { scene().Service<LayoutRebuilder>().Watch(this, this); }

bool Text::LayoutSettingsChanged() {
  return settings_.Changed({text_, font, fontSize, bold, wrap, lineSpacing, richText, Scale(), &GetTextMetrics()});
}

LayoutSizes Text::GetLayoutSizes(Axis axis) {
  // Text reports what it needs but never asks for spare space.
  return {0, axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(), -1};
}

void Text::Draw(DrawContext& ctx) {
  if (text_.empty()) return;
  Rect box = rectTransform().LocalRect();
  DrawCommand& cmd = ctx.AddBox(DrawCommand::Kind::Text, box, color_);
  cmd.lines = Lines();
  cmd.font = font;
  cmd.align = alignment;
  cmd.valign = verticalAlignment;
  cmd.lineSpacing = lineSpacing;
  cmd.bold = bold;
}

}  // namespace Platform
