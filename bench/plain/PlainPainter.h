#pragma once
// A draw list painted the way a plain SDL program paints a screen: filled rectangles, one
// anti-aliased disc, corner and ring texture made ahead and stretched, sprites and prerendered
// text copied with colour modulation, clip rectangles. It reads the positions, sizes, colours and
// texts of the game's draw list, so it paints the same screen, but with none of the game's
// renderer: the render benchmark's baseline.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/DrawList.h"

namespace Bench {

class PlainPainter {
 public:
  explicit PlainPainter(SDL_Renderer* renderer);  // not owned
  ~PlainPainter();
  PlainPainter(const PlainPainter&) = delete;
  PlainPainter& operator=(const PlainPainter&) = delete;

  // Clears the target and paints the list into it.
  void Paint(const Platform::DrawList& list);

  // Where a command's local box lands on the target: its local origin, the pixels per local
  // unit along each axis, and the clockwise rotation in degrees.
  struct Placement {
    SDL_FPoint origin;
    float sx, sy, degrees;
  };

 private:
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, ascent = 0, lineSkip = 0;
  };

  // A rectangle of the local box, filled with `texture` (or with the colour when null).
  void Piece(SDL_Texture* texture, const SDL_Rect* source, SDL_FRect local, const Placement& at, SDL_Color color,
             SDL_RendererFlip flip = SDL_FLIP_NONE);
  void RoundedBox(SDL_Texture* body, const Platform::DrawCommand& cmd, const Placement& at, SDL_Color top,
                  SDL_Color bottom);
  void Shape(const Platform::DrawCommand& cmd, const Placement& at);
  void Text(const Platform::DrawCommand& cmd, const Placement& at);
  void Mesh(const Platform::DrawCommand& cmd);
  void PushClip(const Platform::DrawCommand& cmd, const Placement& at);
  void PopClip();

  SDL_Texture* Sprite(const std::string& name);
  SDL_Texture* Ring(float innerRatio);
  SDL_Texture* Gradient(SDL_Color top, SDL_Color bottom);
  TTF_Font* Font(const std::string& family, bool bold, int points);
  const TextEntry* TextTexture(const std::string& family, bool bold, int points, const std::string& text);

  SDL_Renderer* renderer_;
  float scale_ = 1;
  SDL_FPoint offset_{0, 0};
  SDL_Texture* white_ = nullptr;
  SDL_Texture* disc_ = nullptr;
  SDL_Texture* corner_ = nullptr;  // the top-left quarter of a disc
  std::vector<SDL_Rect> clips_;
  std::map<int, SDL_Texture*> rings_;
  std::map<std::uint64_t, SDL_Texture*> gradients_;
  std::map<std::string, std::pair<std::uint64_t, SDL_Texture*>> sprites_;
  std::map<std::tuple<std::string, bool, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, bool, int, std::string>, TextEntry> texts_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace Bench
