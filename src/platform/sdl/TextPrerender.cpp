/*
 * Rasterises text runs into surfaces ahead of drawing and holds them in a map, under one mutex,
 * until they are taken or dropped. A surface is found again only by the same family, weight, point
 * size and string, so a taker has to arrive at the same point size as the prerender did.
 */
#include "platform/sdl/TextPrerender.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlHandles.h"

namespace Platform {
namespace {

std::mutex g_mutex;
std::unordered_map<std::string, Sdl::SurfacePtr> g_surfaces;
std::size_t g_taken = 0;

// The weight byte ends the family and the zero byte ends the digits, so size 1 with text "2a" and
// size 12 with text "a" get different keys.
std::string Key(const std::string& family, bool bold, int points, const std::string& text) {
  std::string key = family;
  key += bold ? "\1" : "\2";
  key += std::to_string(points);
  key += '\0';
  key += text;
  return key;
}

}  // namespace

// The square root of the determinant's magnitude: scales of 2 and 8 give sqrt(16) = 4. NaN fails
// the comparison and infinity fails isfinite, so both give 0.
float TextPixelsPerUnit(const Affine2D& toPixels) {
  float pixelsPerUnit = std::sqrt(std::fabs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
  return pixelsPerUnit > 1e-4f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 0.0f;
}

// Capped before rounding, so the cast to int stays in range; 0.3 pixels still gives size 1.
int TextPointSize(float runSize, float pixelsPerUnit) {
  float pixels = std::min(runSize * pixelsPerUnit, float(FontLibrary::kMaxPointSize));
  return std::max(1, static_cast<int>(std::lround(pixels)));
}

void PrerenderText(FontLibrary& fonts, const DrawList& list, Vec2 targetPixels) {
  Letterbox box = Letterbox::Fit({list.canvasWidth, list.canvasHeight}, targetPixels);
  if (!(box.scale > 0)) return;
  const Affine2D canvasToPixels = box.Transform();
  std::unordered_map<std::string, Sdl::SurfacePtr> made;
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind != DrawCommand::Kind::Text) continue;
    float pixelsPerUnit = TextPixelsPerUnit(canvasToPixels * cmd.transform);
    int face = fonts.Face(cmd.font, cmd.bold);
    if (pixelsPerUnit <= 0 || face < 0) continue;
    for (const auto& line : cmd.lines)
      for (const TextRun& run : line) {
        if (!(run.size > 0) || run.text.empty()) continue;
        int points = TextPointSize(run.size, pixelsPerUnit);
        std::string key = Key(cmd.font, cmd.bold, points, run.text);
        if (made.count(key)) continue;
        TTF_Font* font = fonts.Open(face, points);
        if (!font) continue;
        Sdl::SurfacePtr surface(TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
        if (surface) made.emplace(std::move(key), std::move(surface));
      }
  }
  // Rasterising fills the local map without the lock; takers wait only for this merge.
  std::lock_guard lock(g_mutex);
  for (auto& [key, surface] : made) g_surfaces[key] = std::move(surface);
}

SDL_Surface* TakePrerenderedText(const std::string& family, bool bold, int points, const std::string& text) {
  std::lock_guard lock(g_mutex);
  if (g_surfaces.empty()) return nullptr;
  auto it = g_surfaces.find(Key(family, bold, points, text));
  if (it == g_surfaces.end()) return nullptr;
  // Released before the erase, which would otherwise free the surface being handed out.
  SDL_Surface* surface = it->second.release();
  g_surfaces.erase(it);
  ++g_taken;
  return surface;
}

std::size_t PrerenderedTextWaiting() {
  std::lock_guard lock(g_mutex);
  return g_surfaces.size();
}

std::size_t PrerenderedTextTaken() {
  std::lock_guard lock(g_mutex);
  return g_taken;
}

void DropPrerenderedText() {
  std::lock_guard lock(g_mutex);
  g_surfaces.clear();
}

}  // namespace Platform
