// Text: each run is rasterised white at the whole pixel size it covers on the target and kept in
// a bounded cache; drawing tints the texture with the command's colour, so colour and fade
// animations reuse it. Layout follows the lines the toolkit already broke.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/SdlRendererImpl.h"
#include "platform/sdl/TextPrerender.h"

namespace Platform {

// Builds the key in the shared textKey_ buffer: the raw bytes of both ints, then the text. The
// fixed-length prefix keeps face and size from running into text that starts with digits. Each
// call overwrites the last key.
void SdlRenderer::Impl::SetTextKey(int face, int points, const std::string& text) {
  textKey_.resize(2 * sizeof(int));
  std::memcpy(textKey_.data(), &face, sizeof(int));
  std::memcpy(textKey_.data() + sizeof(int), &points, sizeof(int));
  textKey_ += text;
}

// Collects the visible runs the cache lacks, from `first` on, and makes them grouped by face and
// size, so the font changes as seldom as possible. A run listed twice is normally rasterised once,
// because the second GetText finds the first one's entry.
void SdlRenderer::Impl::RasteriseNewText(const DrawList& list, std::size_t first, const Affine2D& canvasToPixels) {
  newText_.clear();
  for (std::size_t i = first; i < list.commands.size(); ++i) {
    const DrawCommand& cmd = list.commands[i];
    if (cmd.kind != DrawCommand::Kind::Text || !(cmd.color.a * cmd.alpha > 0)) continue;
    int face = fonts.Face(cmd.font, cmd.bold);
    float pixelsPerUnit = TextPixelsPerUnit(canvasToPixels * cmd.transform);
    if (face < 0 || pixelsPerUnit <= 0) continue;
    for (const auto& line : cmd.lines)
      for (const TextRun& run : line) {
        if (!(run.size > 0)) continue;
        int points = TextPointSize(run.size, pixelsPerUnit);
        SetTextKey(face, points, run.text);
        // These pointers reach into `list`, which must stay unchanged until the last loop has used
        // them.
        if (!textCache.Find(textKey_)) newText_.push_back({face, points, &run.text, &cmd});
      }
  }
  // A single run gains nothing from sorting; AddText makes it through GetText when it is drawn.
  if (newText_.size() < 2) return;
  std::stable_sort(newText_.begin(), newText_.end(), [](const NewText& a, const NewText& b) {
    return a.face != b.face ? a.face < b.face : a.points < b.points;
  });
  for (const NewText& t : newText_) GetText(t.face, t.points, *t.text, t.command->font, t.command->bold);
}

// Returns the cached run or makes it now; null only when the font cannot be opened. The result
// points into the bounded cache, so a later insertion may evict it.
const SdlRenderer::Impl::TextTexture* SdlRenderer::Impl::GetText(int face, int points, const std::string& text,
                                                                 const std::string& family, bool bold) {
  SetTextKey(face, points, text);
  if (const TextTexture* found = textCache.Find(textKey_)) return found;

  TextTexture entry;
  TTF_Font* font = fonts.Open(face, points);
  if (!font) return nullptr;
  // Set before the empty-text check, so an empty run still gives its line a height.
  entry.ascent = TTF_FontAscent(font);
  entry.lineSkip = TTF_FontLineSkip(font);
  if (!text.empty()) {
    Sdl::SurfacePtr surface(TakePrerenderedText(family, bold, points, text));
    if (!surface) surface.reset(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (surface) entry.texture = Sdl::MakeTexture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (entry.texture) {
      entry.width = surface->w;
      entry.height = surface->h;
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    } else {
      // Cached anyway (without a texture) so a bad string is reported once, not every frame.
      Log::Warning("[Renderer] Could not draw text \"" + text.substr(0, 40) + "\": " + SDL_GetError());
    }
  }
  std::size_t bytes = static_cast<std::size_t>(entry.width) * entry.height * 4;
  return &textCache.Insert(textKey_, std::move(entry), bytes);
}

void SdlRenderer::Impl::AddText(const DrawCommand& cmd, const Affine2D& toPixels) {
  Color color = cmd.color;
  color.a *= cmd.alpha;
  if (color.a <= 0 || cmd.lines.empty()) return;
  int face = fonts.Face(cmd.font, cmd.bold);
  if (face < 0) return;
  float pixelsPerUnit = TextPixelsPerUnit(toPixels);
  if (pixelsPerUnit <= 0) return;
  SDL_Color tint = ToSdl(color);

  // First pass: measure every run in local units, and the block's height.
  runs_.clear();
  float blockHeight = 0;
  for (const auto& line : cmd.lines) {
    float lineSkip = 0;
    for (const TextRun& run : line) {
      if (!(run.size > 0)) continue;
      int points = TextPointSize(run.size, pixelsPerUnit);
      const TextTexture* t = GetText(face, points, run.text, cmd.font, cmd.bold);
      // Nothing has been queued yet, so giving up here drops the whole block rather than leaving
      // half of it.
      if (!t) return;
      // Dividing by the whole point size actually used cancels its rounding: a run of size 10
      // rasterised at 20 points has 0.5 units per pixel, so a texture 60 pixels wide takes 30
      // units.
      float unitsPerPixel = run.size / points;
      runs_.push_back({*t, t->width * unitsPerPixel, t->ascent * unitsPerPixel, t->lineSkip * unitsPerPixel});
      lineSkip = std::max(lineSkip, runs_.back().lineSkip);
    }
    blockHeight += lineSkip * cmd.lineSpacing;
  }

  float y = 0;
  // With a height of 40 and a block of 30, y is 5 here and 10 for Bottom. A block taller than its
  // box gives a negative y and sticks out above it.
  if (cmd.valign == TextVAlign::Middle) y = (cmd.height - blockHeight) * 0.5f;
  if (cmd.valign == TextVAlign::Bottom) y = cmd.height - blockHeight;

  // Second pass: place the runs, sharing each line's baseline.
  std::size_t next = 0;
  for (const auto& line : cmd.lines) {
    std::size_t first = next;
    float width = 0, ascent = 0, lineSkip = 0;
    for (const TextRun& run : line) {
      // Must skip exactly the runs the first pass skipped, or `next` falls out of step with runs_.
      if (!(run.size > 0)) continue;
      const PlacedRun& r = runs_[next++];
      width += r.width;
      ascent = std::max(ascent, r.ascent);
      lineSkip = std::max(lineSkip, r.lineSkip);
    }
    float x = 0;
    if (cmd.align == TextAlign::Center) x = (cmd.width - width) * 0.5f;
    if (cmd.align == TextAlign::Right) x = cmd.width - width;
    for (std::size_t i = first; i < next; ++i) {
      const PlacedRun& r = runs_[i];
      if (r.texture.texture) {
        float scale = r.width / r.texture.width;
        // Lowers smaller runs onto the shared baseline: beside an ascent of 12, a run with 8
        // starts 4 units further down.
        Vec2 min{x, y + ascent - r.ascent};
        AddTexturedQuad(r.texture.texture, toPixels, min, {min.x + r.width, min.y + r.texture.height * scale}, tint);
      }
      // Runs without a texture advance x too, matching the width used for alignment.
      x += r.width;
    }
    y += lineSkip * cmd.lineSpacing;
  }
}

}  // namespace Platform
