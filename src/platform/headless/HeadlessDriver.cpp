/*
 * Runs a scene without a window: frames advance when the caller steps them, and input is queued as
 * events instead of coming from devices. Press, Key and the other input methods just add to the
 * event queue, so a Step or Advance must follow before the scene ticks with them. Drawing is
 * separate from stepping: Render builds a draw list from the scene as it stands and passes it to a
 * pixel target made on demand. Screenshot saves such a frame.
 */
#include "platform/headless/HeadlessDriver.h"

#include <cmath>
#include <utility>

#include "platform/Clock.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"

namespace Platform {

namespace {
InputEvent Make(InputEvent::Type type, Vec2 position = {}, int pointerId = 0) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.pointerId = pointerId;
  return e;
}

void Queue(Scene& scene, InputEvent e) { scene.Service<EventSystem>().QueueInput(std::move(e)); }
}  // namespace

HeadlessDriver::HeadlessDriver(Scene& scene, float frameTime) : scene_(scene) {
  SetFrameTime(frameTime);
  scene_.Service<EventSystem>();
  wallStartMs_ = Clock::WallMilliseconds();
}

HeadlessDriver::~HeadlessDriver() {
  // The fake time belongs to Clock, not to this driver, so it would otherwise outlast it.
  if (driveWallClock_) Clock::ClearFakes();
}

void HeadlessDriver::SetFrameTime(float seconds) {
  // Written as a negated comparison so that NaN is caught too; infinity needs the second test.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    Log::Warning("[Headless] frame time must be positive; using 1/60 s");
    seconds = kDefaultFrameTime;
  }
  frameTime_ = seconds;
}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Set before the tick, so the frame sees its own start time. Rounding the total avoids drift:
    // 60 frames at 1/60 s come to about 1000 ms, while adding a rounded 17 ms each time would give
    // 1020.
    if (driveWallClock_) Clock::SetFakeNow(wallStartMs_ + std::int64_t(std::llround(elapsed_ * 1000.0)));
    scene_.Tick(frameTime_);
    elapsed_ += frameTime_;
  }
}

void HeadlessDriver::Advance(float seconds) {
  if (!(seconds > 0)) return;
  // A small tolerance keeps 0.5 s at 1/60 s from becoming 31 frames through rounding.
  int frames = int(std::ceil(seconds / frameTime_ - 1e-4));
  // The tolerance can bring a tiny positive time down to zero frames, yet time asked for must move
  // the scene at least once.
  Step(frames < 1 ? 1 : frames);
}

void HeadlessDriver::Press(Vec2 p, int pointerId) { Queue(scene_, Make(InputEvent::Type::PointerDown, p, pointerId)); }

void HeadlessDriver::Drag(Vec2 p, int pointerId) { Queue(scene_, Make(InputEvent::Type::PointerMove, p, pointerId)); }

void HeadlessDriver::Release(Vec2 p, int pointerId) { Queue(scene_, Make(InputEvent::Type::PointerUp, p, pointerId)); }

void HeadlessDriver::Scroll(Vec2 p, Vec2 lines) {
  InputEvent e = Make(InputEvent::Type::Scroll, p);
  e.scroll = lines;
  Queue(scene_, std::move(e));
}

void HeadlessDriver::Key(const std::string& name) {
  InputEvent e = Make(InputEvent::Type::Key);
  e.key = name;
  Queue(scene_, std::move(e));
}

void HeadlessDriver::Text(const std::string& text) {
  InputEvent e = Make(InputEvent::Type::Text);
  e.text = text;
  Queue(scene_, std::move(e));
}

void HeadlessDriver::Back() { Queue(scene_, Make(InputEvent::Type::Back)); }

void HeadlessDriver::Focus(bool gained) {
  InputEvent e = Make(InputEvent::Type::Focus);
  e.flag = gained;
  Queue(scene_, std::move(e));
}

void HeadlessDriver::Pause(bool paused) {
  InputEvent e = Make(InputEvent::Type::Pause);
  e.flag = paused;
  Queue(scene_, std::move(e));
}

void HeadlessDriver::Quit() { Queue(scene_, Make(InputEvent::Type::Quit)); }

void HeadlessDriver::Tap(Vec2 p, int pointerId) {
  Press(p, pointerId);
  // Ticks the scene with the pointer down before the release is queued, so the two do not arrive
  // in the same frame.
  Step();
  Release(p, pointerId);
  Step();
}

Vec2 HeadlessDriver::CentreOf(const GameObject& object) {
  const RectTransform& rect = object.rect();
  Vec2 world = rect.TransformPoint(rect.LocalRect().Center());
  // World y runs up from the bottom while pointer positions run down from the top, so the result
  // can go straight to Tap or Press.
  return {world.x, Scene::kCanvasHeight - world.y};
}

// The list is reused, so the returned reference shows the new contents after the next call.
const DrawList& HeadlessDriver::BuildFrame() {
  BuildDrawList(scene_, list_);
  list_.clearColor = clearColor_;
  return list_;
}

void HeadlessDriver::SetTargetSize(int width, int height) {
  if (width == targetWidth_ && height == targetHeight_) return;
  targetWidth_ = width;
  targetHeight_ = height;
  // The old target has the wrong size; the next Render makes a new one. A pointer returned by an
  // earlier Render is no longer valid after this.
  target_.reset();
}

void HeadlessDriver::SetTargetFactory(TargetFactory factory) {
  makeTarget_ = std::move(factory);
  target_.reset();
}

PixelTarget* HeadlessDriver::Render() {
  if (!target_ && !makeTarget_) {
    Log::Error("[Headless] no pixel target to draw into: this build has no rendering backend");
    return nullptr;
  }
  if (!target_) target_ = makeTarget_(targetWidth_, targetHeight_);
  // The factory may fail. Nothing is counted then, and the next Render tries again.
  if (!target_) return nullptr;
  target_->Render(BuildFrame());
  ++renderedFrames_;
  return target_.get();
}

bool HeadlessDriver::Screenshot(const std::string& path) {
  // Draws the present state without ticking, so two screenshots in a row show the same moment;
  // each adds to renderedFrames_.
  PixelTarget* target = Render();
  if (!target) {
    Log::Error("[Headless] cannot render a frame for the screenshot " + path);
    return false;
  }
  return target->SavePng(path);
}

}  // namespace Platform
