#pragma once
// Turns SDL events into the platform's input events, in canvas units.
#include <vector>

#include "platform/Input.h"
#include "platform/sdl/SdlHandles.h"

namespace Platform {

struct InputGeometry {
  Vec2 windowSize;    // window coordinates, what mouse events use
  Vec2 drawableSize;  // pixels the canvas is fitted to
  Vec2 canvasSize;
};

class InputTranslator {
 public:
  void Translate(const SDL_Event& e, const InputGeometry& g, std::vector<InputEvent>& out);

 private:
  void SetPaused(bool paused, std::vector<InputEvent>& out);
  bool paused_ = false;
};

}  // namespace Platform
