#pragma once
// Inside of SdlRenderer, split over SdlRenderer.cpp (frame, clips, sprites, meshes, submission),
// SdlShapes.cpp (shapes: rectangles, nine-slices and discs, tessellation for the rest),
// SdlShapesTurned.cpp (turned shapes as turned copies of their texture),
// SdlShapeTextures.cpp (the cached disc and gradient textures), SdlShapeLayers.cpp (stacks of
// translucent layers composited once) and SdlText.cpp (text layout and
// its texture cache).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"

namespace Platform {

class PreparedFrame {
 public:
  // One SDL call (or a run of them) in draw order. Software rasterising of triangles costs far
  // more per pixel than a fill or a blit, so whatever is an axis-aligned rectangle is sent as one.
  enum class Op : std::uint8_t {
    Triangles,  // SDL_RenderGeometry over the batch's vertices and indices
    Fill,       // SDL_RenderFillRects over the batch's rects, in `color`
    Copy,       // SDL_RenderCopy of `texture` for each of the batch's copies, modulated by `color`
    Turned,     // SDL_RenderCopyEx of `texture` for each of the batch's turned copies
  };
  struct Batch {
    SDL_Texture* texture = nullptr;
    int clip = -1;  // index into clips; -1 = the canvas area
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
    Op op = Op::Triangles;
    int first = 0, count = 0;  // Fill: into rects; Copy: into copies
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;  // Copy: opaque pixels need no blending
  };
  struct Blit {
    SDL_Rect source, target;
  };
  struct TurnedBlit {
    SDL_FRect target;  // before turning, about its centre
    double degrees;    // clockwise on the target
  };
  int targetWidth = 0, targetHeight = 0;
  SDL_Color bars{0, 0, 0, 255}, clear{0, 0, 0, 255};
  SDL_Rect canvasRect{0, 0, 0, 0};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Batch> batches;
  std::vector<SDL_Rect> rects;
  std::vector<Blit> copies;
  std::vector<TurnedBlit> turned;
  std::vector<SDL_Rect> clips;
  std::vector<Sdl::TexturePtr> textures;  // keeps every texture used alive until the frame goes
  // Per command of the list, the target pixels its drawing touches (empty when it draws nothing
  // there: hidden, clipped away, transparent); a clip's own box for PushClip.
  std::vector<SDL_Rect> bounds;

  void Reset();
};

inline SDL_Color ToSdl(Color c) {
  // Clamped to 0..1 first, so adding a half and truncating rounds correctly.
  auto channel = [](float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}
inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Where a box of `size` local units lands when `toPixels` only turns and scales it evenly: its
// unturned pixel rectangle about the same centre and the clockwise angle. False when mirrored,
// skewed, stretched unevenly, degenerate or far outside any target.
bool TurnedPixelBox(Vec2 size, const Affine2D& toPixels, SDL_FRect& box, double& degrees);

// The whole target pixels a shape's box covers when `toPixels` keeps it axis-aligned, and its
// corner radius in pixels; false when the box is turned, mirrored, thinner than two pixels or
// far outside any target.
bool AlignedPixelBox(const DrawCommand& cmd, const Affine2D& toPixels, SDL_Rect& box, float& radiusPixels);

class SdlRenderer::Impl {
 public:
  explicit Impl(SDL_Renderer* target);

  void Build(const DrawList& list, PreparedFrame& frame);
  // Draws the frame; with `limit`, only inside it, leaving the rest of the target as it was.
  void Submit(const PreparedFrame& frame, const SDL_Rect* limit = nullptr);

  SDL_Renderer* renderer;
  std::optional<Color> letterboxColor;
  PreparedFrame frame;
  // The frame `frame` replaced: its target size and per-command bounds, for the damage between them.
  int previousWidth = 0, previousHeight = 0;
  std::vector<SDL_Rect> previousBounds;
  bool spriteReplaced = false;  // a sprite got new pixels while this frame was built
  SdlRenderer::Stats stats;

  // ---- while building ----
  PreparedFrame* out = nullptr;
  Letterbox box;
  std::vector<SDL_Rect> clipStack;  // pixel rectangles, innermost last
  int currentClip = -1;
  bool clippedAway = false;  // the current clip is empty: skip drawing

  // Starts triangles with `texture` under the current clip; returns the index the next vertex
  // will have within its batch.
  int BeginTriangles(SDL_Texture* texture, const Sdl::TexturePtr* keepAlive);
  // How much of the frame was built when a command began, and the pixels drawn since then.
  struct Mark {
    std::size_t rects, copies, turned, vertices;
  };
  Mark MarkNow() const { return {out->rects.size(), out->copies.size(), out->turned.size(), out->vertices.size()}; }
  SDL_Rect DrawnSince(const Mark& mark) const;
  void AddIndex(int a, int b, int c) {
    out->indices.push_back(a);
    out->indices.push_back(b);
    out->indices.push_back(c);
  }
  void EndTriangles() {
    PreparedFrame::Batch& b = out->batches.back();
    b.indexCount = static_cast<int>(out->indices.size()) - b.firstIndex;
    b.vertexCount = static_cast<int>(out->vertices.size()) - b.firstVertex;
  }
  void AddVertex(Vec2 p, SDL_Color c, Vec2 uv = {}) { out->vertices.push_back({{p.x, p.y}, c, {uv.x, uv.y}}); }

  // A rectangle of target pixels filled with `color` (straight alpha).
  void AddFill(const SDL_Rect& rect, SDL_Color color);
  // `source` of `texture` drawn onto `target` pixels, modulated by `color`.
  void AddCopy(const Sdl::TexturePtr& texture, const SDL_Rect& source, const SDL_Rect& target, SDL_Color color,
               SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  // Index of the first command worth drawing: the last one, outside any clip, that paints the
  // whole canvas opaquely hides everything before it.
  std::size_t FirstVisibleCommand(const DrawList& list, const Affine2D& canvasToPixels);
  bool CoversCanvas(const DrawCommand& cmd, const Affine2D& toPixels);

  void PushClip(const DrawCommand& cmd);
  void PopClip();
  void AddMesh(const DrawCommand& cmd);
  void AddSprite(const DrawCommand& cmd, const Affine2D& toPixels);
  // The whole of `texture` drawn onto `target` turned by `degrees` about its centre.
  void AddTurnedCopy(const Sdl::TexturePtr& texture, const SDL_FRect& target, double degrees, SDL_Color color);
  void AddTexturedQuad(const Sdl::TexturePtr& texture, const Affine2D& toPixels, Vec2 min, Vec2 max, SDL_Color color);
  const Sdl::TexturePtr* SpriteTexture(const std::string& name);
  // On a software target, the sprite already stretched to `width` x `height` pixels: a scaled
  // copy would filter it again every frame. Null when not worth it or not possible.
  const Sdl::TexturePtr* ScaledSprite(const std::string& name, int width, int height);
  bool software = false;  // the target renders on the CPU
  LruCache<Sdl::TexturePtr> scaledSprites{64, 32u << 20};

  // SdlShapes.cpp
  void AddShape(const DrawCommand& cmd, const Affine2D& toPixels);
  // Axis-aligned shapes as fills and cached textures; false when the shape needs triangles.
  bool AddAlignedShape(const DrawCommand& cmd, const Affine2D& toPixels, Color color);
  void AddRoundedFill(const SDL_Rect& rect, int radius, SDL_Color color);
  // SdlShapesTurned.cpp: a turned (not mirrored, not skewed) rectangle, rounded rectangle or disc
  // as one turned copy of a cached texture of its shape, once a shape of that size was drawn in the
  // frame before too (one that grows every frame, a trail being drawn, would make a texture per
  // frame); false when it needs triangles.
  bool AddTurnedShape(const DrawCommand& cmd, const Affine2D& toPixels, Color color);
  const Sdl::TexturePtr* RoundedTexture(int width, int height, int radius);
  std::unordered_map<std::string, bool> turnedSeen_, turnedSeenBefore_;

  // SdlShapeLayers.cpp: consecutive translucent rectangles of one colour (the layers of a soft
  // shadow) drawn as one blit of their composite, once the same stack has been drawn in the
  // frame before (a moving or growing stack changes every frame and is not worth compositing;
  // a fading one keeps its composite and scales its alpha). Returns
  // how many commands from `first` it drew; 0 when they are drawn one by one.
  std::size_t AddShapeLayers(const DrawList& list, std::size_t first, const Affine2D& canvasToPixels);
  struct Layer {
    SDL_Rect box;
    int radius;
    Uint8 alpha;
  };
  std::vector<Layer> layers_;
  std::unordered_map<std::string, bool> layerStacksSeen_, layerStacksSeenBefore_;
  void FillOutline(const Affine2D& toPixels, const DrawCommand& cmd, Color color);
  void AddRing(const DrawCommand& cmd, const Affine2D& toPixels, Color color);
  std::vector<Vec2> local_, pixels_, normals_, innerLocal_, innerPixels_, innerNormals_;

  // SdlShapeTextures.cpp: white discs with anti-aliased edges by diameter (tinted when drawn; the
  // quarters are the corners of rounded rectangles) and vertical gradients by height and colours.
  const Sdl::TexturePtr* DiscTexture(int diameter);
  // shapePixels_ (ARGB, `width` x `height`) made into a blended texture and cached under
  // shapeKey_; null, with a log line naming `what`, when the renderer refuses it.
  const Sdl::TexturePtr* CacheShapePixels(int width, int height, SDL_ScaleMode scale, const char* what);
  const Sdl::TexturePtr* GradientTexture(int height, SDL_Color top, SDL_Color bottom);
  LruCache<Sdl::TexturePtr> shapeTextures{256, 32u << 20};
  std::string shapeKey_;
  std::vector<Uint32> shapePixels_;

  // SdlText.cpp
  struct TextTexture {
    Sdl::TexturePtr texture;
    int width = 0, height = 0;     // pixels
    int ascent = 0, lineSkip = 0;  // pixels, of the font it was drawn with
  };
  void AddText(const DrawCommand& cmd, const Affine2D& toPixels);
  const TextTexture* GetText(int face, int points, const std::string& text, const std::string& family, bool bold);
  void SetTextKey(int face, int points, const std::string& text);  // into textKey_
  // Rasterises the text of the frame the cache lacks ahead of drawing, grouped by face and size:
  // switching a face's size empties its glyph cache, and screens change size label by label, so
  // a screen shown for the first time would otherwise draw most glyphs afresh for every label.
  void RasteriseNewText(const DrawList& list, std::size_t first, const Affine2D& canvasToPixels);
  struct NewText {
    int face, points;
    const std::string* text;
    const DrawCommand* command;
  };
  std::vector<NewText> newText_;
  bool firstFrameBuilt = false;  // text made ahead for the first frame is dropped after it
  FontLibrary fonts;
  LruCache<TextTexture> textCache{1024, 48u << 20};
  std::string textKey_;
  struct PlacedRun {
    TextTexture texture;            // a copy: a later run's cache insert may evict this one's entry
    float width, ascent, lineSkip;  // local units
  };
  std::vector<PlacedRun> runs_;
  struct SpriteEntry {
    std::uint64_t version = 0;
    Sdl::TexturePtr texture;
    bool opaque = false;  // every pixel has full alpha
  };
  std::unordered_map<std::string, SpriteEntry> sprites;
  std::unordered_map<std::string, bool> missingSprites;
  std::vector<std::uint8_t> spritePixels_;  // a sprite converted for upload
};

}  // namespace Platform
