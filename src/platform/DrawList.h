#pragma once
// What the scene asks a renderer to draw in one frame: a flat list of commands in draw order.
// Coordinates are canvas units with the origin at the top-left, y down (1080 x 1920 by default);
// the renderer maps the canvas to its target (letterboxed). Every command carries a full 2D
// transform from its own local box to canvas space, so rotated and scaled elements draw right.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Platform {

enum class ShapeKind : uint8_t {
  Solid,        // filled rectangle
  RoundedRect,  // filled rectangle with corner radius `radius`
  Circle,       // filled ellipse inscribed in the box
  Ring,         // ellipse outline of width `thickness`, inscribed in the box
  Gradient,     // rectangle (rounded when radius > 0) blending `color` (top) to `color2` (bottom)
  Sprite,       // named image `sprite` stretched over the box, tinted by `color`
};

// Where text lines sit in the box, across and up and down.
enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

// One run of text of one size inside a laid-out text block (rich-text size tags split runs).
struct TextRun {
  std::string text;  // UTF-8
  float size = 40;   // font size in canvas units
  bool operator==(const TextRun&) const = default;
};

// One corner of a mesh triangle.
struct MeshVertex {
  Vec2 position;  // canvas units, after the command's transform has been applied
  Color color;
  Vec2 uv;  // unused unless a sprite is named
  bool operator==(const MeshVertex&) const = default;
};

// One thing to draw: a shape, a text block, a mesh, or the start or end of a clip.
struct DrawCommand {
  enum class Kind : uint8_t { Shape, Text, Mesh, PushClip, PopClip } kind = Kind::Shape;
  // Local box: (0,0) is its top-left corner, (width,height) its size in local units; `transform`
  // maps local units to canvas units (y down).
  float width = 0, height = 0;
  Affine2D transform;
  Color color;  // multiplied by `alpha`, which already holds nested fade-group alpha
  float alpha = 1;
  // Shape
  ShapeKind shape = ShapeKind::Solid;
  float radius = 0;     // rounded corners, in local units
  float thickness = 0;  // ring width, in local units
  Color color2;         // gradient bottom colour
  std::string sprite;   // sprite name (Sprite shape, or textured mesh)
  // Text: lines already broken by the layout (see TextMetrics); each line is a list of runs.
  std::vector<std::vector<TextRun>> lines;
  std::string font;  // font family name; empty for the theme's default
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  float lineSpacing = 1.0f;  // multiplier on the font's line height
  bool bold = false;
  // Mesh: triangles in canvas units (transform already applied).
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
  // PushClip: the clip rectangle is this command's box (axis-aligned bounds after transform);
  // clips nest by intersection until the matching PopClip.
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  float canvasWidth = 1080, canvasHeight = 1920;  // the canvas the commands are in
  Color clearColor{0, 0, 0, 1};                   // the background under every command
  std::vector<DrawCommand> commands;              // in draw order
  void Clear() { commands.clear(); }              // keeps the storage for the next frame
  // Equal lists draw the same picture: the window skips presenting a frame equal to the last.
  bool operator==(const DrawList&) const = default;
};

// Anything that can present a draw list: a window, an offscreen surface.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const DrawList& list) = 0;  // draws and presents one frame
  // Writes the last rendered frame to a PNG file; false (and a log line) when it cannot.
  virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace Platform
