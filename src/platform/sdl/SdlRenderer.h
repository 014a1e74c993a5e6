#pragma once
// Draws a DrawList through an SDL_Renderer: shapes that land axis-aligned are fill rectangles
// and copies of cached anti-aliased textures (discs, rounded corners, gradients, shadow stacks);
// turned sprites, rectangles, rounded rectangles and discs are turned copies of a texture; other
// shapes are tessellated into triangles in their local box, transformed to target pixels
// and given a one-pixel feathered edge; text is rasterised by the font library into cached
// textures; whatever an opaque full-canvas layer hides is skipped; consecutive work sharing a
// texture, a colour and a clip is sent to SDL in one call. The canvas is fitted to the target and
// letterboxed.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DrawList.h"

struct SDL_Renderer;

namespace Platform {

// A draw list already turned into SDL geometry for one target size; submitting it again does only
// the SDL work (used to measure the renderer's own cost, and to redraw a still frame).
class PreparedFrame;

// A rectangle of target pixels.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

class SdlRenderer final : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* target);  // not owned; must outlive this object
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the list into the target's back buffer; presenting is the owner's business.
  void Render(const DrawList& list) override;
  // Render in two steps, for an owner that keeps its last picture and redraws only what changed:
  // BuildFrame turns the list into SDL work (the frame built before is remembered), Damage tells
  // which target pixels can differ from that frame's picture given the indices of the commands
  // that differ from its list (nullopt: any pixel, as after a resize or new sprite pixels), and
  // DrawFrame draws, inside `limit` only when given.
  void BuildFrame(const DrawList& list);
  std::optional<PixelBox> Damage(const std::vector<std::size_t>& changed) const;
  void DrawFrame(const PixelBox* limit);
  // Reads the target back (SDL_RenderReadPixels) and writes it as PNG.
  bool SavePng(const std::string& path) override;

  std::shared_ptr<const PreparedFrame> Prepare(const DrawList& list);
  void Submit(const PreparedFrame& frame);
  // Draws what the last Render drew, again: after presenting, the back buffer is undefined, and a
  // screenshot needs the frame back. Shows the frame as laid out for the size it was drawn at.
  void RedrawLast();

  // Draws a tiny example of every kind of triangle the frames use into the back buffer (then
  // clears it), so the driver builds its pipelines now instead of in the first visible frame.
  void WarmUp();

  // Colour of the bars beside a letterboxed canvas; by default the list's clear colour.
  void SetLetterboxColor(std::optional<Color> color);
  // Bounds of the text texture cache (entries, and bytes of pixels).
  void SetTextCacheLimits(std::size_t entries, std::size_t bytes);

  struct Stats {
    int batches = 0, vertices = 0, indices = 0;
    std::size_t textTextures = 0, textBytes = 0;
  };
  Stats LastFrameStats() const;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
