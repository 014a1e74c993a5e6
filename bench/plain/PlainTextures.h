#pragma once
// The few textures a plain SDL program makes once at start to draw round things: anti-aliased
// white coverage masks, tinted when copied.
#include <SDL.h>

namespace Bench {

// A disc filling a size x size texture.
SDL_Texture* MakeDisc(SDL_Renderer* renderer, int size);
// The top-left quarter of a disc of radius `size` (the corner of a rounded rectangle).
SDL_Texture* MakeCorner(SDL_Renderer* renderer, int size);
// A ring filling a size x size texture whose hole's radius is `innerRatio` of the outer one.
SDL_Texture* MakeRing(SDL_Renderer* renderer, int size, float innerRatio);
// One texel column from `top` to `bottom`, stretched into a vertical gradient.
SDL_Texture* MakeGradient(SDL_Renderer* renderer, SDL_Color top, SDL_Color bottom, int steps);

}  // namespace Bench
