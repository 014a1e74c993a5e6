#pragma once
// Owning handles for SDL objects, so every early return releases what it made. Only the SDL
// backend's own sources include this header.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace Platform::Sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
// Textures are shared: a frame being built keeps the ones it uses alive even if a cache evicts them.
using TexturePtr = std::shared_ptr<SDL_Texture>;
inline TexturePtr MakeTexture(SDL_Texture* t) { return t ? TexturePtr(t, TextureDeleter{}) : TexturePtr(); }

}  // namespace Platform::Sdl
