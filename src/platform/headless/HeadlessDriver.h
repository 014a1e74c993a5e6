#pragma once
// Runs a scene with no window: the real frame loop on a virtual clock with a fixed frame time,
// input injected through the scene's event system, and frames rendered offscreen only when a
// picture is asked for. The fixture of every test that plays the scene. It needs no backend: the
// pixel target pictures are drawn into comes from whoever builds the driver (the SDL build's
// offscreen target); without one, everything but pictures works.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/PixelTarget.h"

namespace Platform {

class GameObject;
class Scene;

class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  explicit HeadlessDriver(Scene& scene, float frameTime = kDefaultFrameTime);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Scene& scene() const { return scene_; }
  float FrameTime() const { return frameTime_; }
  void SetFrameTime(float seconds);
  // Virtual seconds run so far.
  double Elapsed() const { return elapsed_; }

  // Frames. Advance runs as many whole frames as fit in `seconds` (at least one when > 0).
  void Step(int frames = 1);
  void Advance(float seconds);
  // Whether the wall-clock fake follows the virtual clock (on by default), so code that reads
  // wall milliseconds sees game time pass at the same rate.
  void SetDriveWallClock(bool drive) { driveWallClock_ = drive; }

  // Input; positions are canvas units with the origin at the top-left. Queued for the next frame.
  void Press(Vec2 topLeft, int pointerId = 0);
  void Drag(Vec2 topLeft, int pointerId = 0);
  void Release(Vec2 topLeft, int pointerId = 0);
  void Scroll(Vec2 topLeft, Vec2 lines);
  void Key(const std::string& name);
  void Text(const std::string& text);
  void Back();
  void Focus(bool gained);
  void Pause(bool paused);
  void Quit();
  // Press and release at a point, one frame apart (the release is handled by the next frame).
  void Tap(Vec2 topLeft, int pointerId = 0);

  // Where an object's rectangle centre is, in top-left canvas units.
  static Vec2 CentreOf(const GameObject& object);

  // Makes the pixel target of that size frames are rendered into.
  using TargetFactory = std::function<std::unique_ptr<PixelTarget>(int width, int height)>;
  // Where pictures are drawn; with none set (the null backend), Render and Screenshot fail with
  // a log line.
  void SetTargetFactory(TargetFactory factory);

  // Rendering. BuildFrame fills the draw list from the scene as it stands; Render also draws it
  // into the pixel target (made on first use); Screenshot writes that frame as PNG.
  const DrawList& BuildFrame();
  PixelTarget* Render();
  bool Screenshot(const std::string& path);
  void SetClearColor(Color color) { clearColor_ = color; }
  void SetTargetSize(int width, int height);
  int RenderedFrames() const { return renderedFrames_; }

 private:
  Scene& scene_;
  float frameTime_;
  double elapsed_ = 0;
  bool driveWallClock_ = true;
  std::int64_t wallStartMs_ = 0;
  Color clearColor_{0, 0, 0, 1};
  int targetWidth_ = 540, targetHeight_ = 960;
  DrawList list_;
  TargetFactory makeTarget_;
  std::unique_ptr<PixelTarget> target_;
  int renderedFrames_ = 0;
};

}  // namespace Platform
