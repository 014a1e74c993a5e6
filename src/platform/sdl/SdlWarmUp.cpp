// The first frame a GPU driver (or a software GL) sees with a given kind of drawing compiles its
// pipeline for it, which takes milliseconds per kind. Drawing one tiny example of each kind the
// frames use, right when the window opens, moves that cost out of the first visible frame and
// lets it run while the game is still being built.
#include "platform/sdl/SdlRendererImpl.h"

namespace Platform {

void SdlRenderer::WarmUp() {
  SDL_Renderer* r = impl_->renderer;
  // The texture kinds the renderer makes: text (from the font library's surfaces, default
  // scaling) and sprites (linear scaling).
  const Uint32 white = 0xFFFFFFFFu;
  Sdl::TexturePtr text =
      Sdl::MakeTexture(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
  Sdl::TexturePtr sprite =
      Sdl::MakeTexture(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1));
  for (SDL_Texture* t : {text.get(), sprite.get()}) {
    if (!t) continue;
    SDL_UpdateTexture(t, nullptr, &white, 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  if (sprite) SDL_SetTextureScaleMode(sprite.get(), SDL_ScaleModeLinear);

  const SDL_Vertex triangle[3] = {
      {{0, 0}, {0, 0, 0, 1}, {0, 0}}, {{1, 0}, {0, 0, 0, 1}, {1, 0}}, {{0, 1}, {0, 0, 0, 1}, {0, 1}}};
  const SDL_Rect clip{0, 0, 1, 1};
  // The same sequence of states a frame goes through (see Submit).
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderFillRect(r, &clip);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  for (const SDL_Rect* c : {static_cast<const SDL_Rect*>(nullptr), &clip}) {
    SDL_RenderSetClipRect(r, c);
    SDL_RenderGeometry(r, nullptr, triangle, 3, nullptr, 0);
    SDL_RenderGeometry(r, text.get(), triangle, 3, nullptr, 0);
    SDL_RenderGeometry(r, sprite.get(), triangle, 3, nullptr, 0);
  }
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_RenderClear(r);
  SDL_RenderFlush(r);
}

}  // namespace Platform
