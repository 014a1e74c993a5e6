#pragma once
// Input as the platform reports it, before the event system routes it. Positions are canvas
// units (origin top-left, y down); the window backend converts from window pixels.
#include <string>

#include "platform/Math.h"

namespace Platform {

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,  // mouse button or finger; `pointerId` tells fingers apart
    Scroll,     // mouse wheel: `scroll` in lines (y > 0 = up)
    Key,        // `key` pressed (names below)
    Text,       // typed text (UTF-8) in `text`
    Back,       // device back key / Escape
    Focus,      // `flag` = gained
    Pause,      // `flag` = paused (sent to background)
    Quit,       // the window is closing or a signal asked to stop
  } type = Type::PointerMove;
  int pointerId = 0;  // 0 for the mouse; finger ids otherwise
  Vec2 position;      // canvas units
  Vec2 scroll;
  // "Return", "BackSpace", "space", "Escape", "F11", "Tab", "Shift+Tab", "Up", "Down", "Left",
  // "Right", or a letter "a".."z"
  std::string key;
  std::string text;
  bool flag = false;
};

}  // namespace Platform
