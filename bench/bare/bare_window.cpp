// The least a program showing the game's first frame must do, as its own process: initialise
// SDL, open the 540x960 window, create the renderer the game's window asks for, load the font,
// draw a caption and present; then exit. The baseline of the start-up and windowed memory
// benchmarks.
//   bench_bare_window FONT.ttf [FRAMES]   (FRAMES presents at 60 Hz, 1 by default)
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_bare_window FONT.ttf [FRAMES]\n");
    return 2;
  }
  int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* font = TTF_OpenFont(argv[1], 40);
  if (!renderer || !font) {
    std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "LEVEL 1", {255, 255, 255, 255});
  SDL_Texture* caption = SDL_CreateTextureFromSurface(renderer, text);
  SDL_Rect where{270 - text->w / 2, 480 - text->h / 2, text->w, text->h};
  SDL_FreeSurface(text);
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    SDL_SetRenderDrawColor(renderer, 15, 27, 45, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, caption, nullptr, &where);
    SDL_RenderPresent(renderer);
    if (i + 1 < frames) SDL_Delay(16);
  }
  SDL_DestroyTexture(caption);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
