#pragma once
// Text for the first frame, rasterised by the thread that builds the game while the window is
// still opening, so the renderer's first frame only has to upload it. Surfaces are kept by font
// family, weight, pixel size and string until a renderer takes them; what the first frame does
// not take is dropped after it.
#include <cstddef>
#include <string>

#include "platform/DrawList.h"
#include "platform/Math.h"

struct SDL_Surface;

namespace Platform {

class FontLibrary;

// Pixels per local unit of a text block drawn with `toPixels` (a block stretched unevenly draws
// at its mean scale); 0 when the block cannot be drawn at all.
float TextPixelsPerUnit(const Affine2D& toPixels);
// The whole pixel size a run of `runSize` local units is drawn at.
int TextPointSize(float runSize, float pixelsPerUnit);

// Rasterises every run of the list's text as the renderer would for a target of `targetPixels`.
// `fonts` must not be in use on another thread meanwhile.
void PrerenderText(FontLibrary& fonts, const DrawList& list, Vec2 targetPixels);
// The surface made for that run, now owned by the caller (SDL_FreeSurface); null when there is none.
SDL_Surface* TakePrerenderedText(const std::string& family, bool bold, int points, const std::string& text);
void DropPrerenderedText();
// How many surfaces wait to be taken, and how many have been taken so far.
std::size_t PrerenderedTextWaiting();
std::size_t PrerenderedTextTaken();

}  // namespace Platform
