/*
 * Translates one SDL event at a time into zero or more InputEvents, appended to the caller's
 * vector. Pointer positions go from window coordinates through the letterbox to canvas units,
 * using the geometry passed with each call, so a resize needs no state here. The only thing
 * remembered between calls is whether the game is paused, which lets SetPaused drop repeated
 * notices. Events without a case in the switch produce nothing.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/Letterbox.h"

namespace Platform {
namespace {

Vec2 ToCanvas(Vec2 windowPoint, const InputGeometry& g) {
  return WindowPointToCanvas(windowPoint, g.windowSize, g.drawableSize, g.canvasSize);
}

InputEvent Pointer(InputEvent::Type type, int id, Vec2 position) {
  InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = position;
  return e;
}

// Keys that keep acting while held: deleting letters and moving the keyboard focus.
bool Repeats(SDL_Keycode key) {
  return key == SDLK_BACKSPACE || key == SDLK_TAB || key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT ||
         key == SDLK_RIGHT;
}

// Finger ids are arbitrary 64-bit values; the mouse owns pointer 0, so fingers start at 1.
int FingerPointer(SDL_FingerID finger) { return static_cast<int>(finger & 0x3FFFFFFF) + 1; }

// Null means the key has no name here, and Translate then drops the press. Shift is looked at for
// Tab alone; letters come out in lower case whatever the modifiers.
const char* KeyName(SDL_Keycode key, Uint16 modifiers) {
  switch (key) {
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) ? "Shift+Tab" : "Tab";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "Return";
    case SDLK_BACKSPACE:
      return "BackSpace";
    case SDLK_SPACE:
      return "space";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_F11:
      return "F11";
    default:
      break;
  }
  static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
  // The letter key codes are consecutive, so the distance from SDLK_a is the index: SDLK_c gives
  // 2, "c".
  if (key >= SDLK_a && key <= SDLK_z) return letters[key - SDLK_a];
  return nullptr;
}

}  // namespace

void InputTranslator::SetPaused(bool paused, std::vector<InputEvent>& out) {
  // Minimise, restore and the mobile background notices overlap; report changes only.
  if (paused == paused_) return;
  paused_ = paused;
  InputEvent e;
  e.type = InputEvent::Type::Pause;
  e.flag = paused;
  out.push_back(e);
}

void InputTranslator::Translate(const SDL_Event& e, const InputGeometry& g, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as fingers; SDL's mouse copies of them would double every press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      out.push_back(Pointer(e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp, 0,
                            ToCanvas({float(e.button.x), float(e.button.y)}, g)));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.push_back(Pointer(T::PointerMove, 0, ToCanvas({float(e.motion.x), float(e.motion.y)}, g)));
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With a flipped ("natural") wheel SDL reports both axes negated; multiplying by -1 gives
      // scrolling the same sign on either setting.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      InputEvent s = Pointer(T::Scroll, 0, ToCanvas({float(e.wheel.mouseX), float(e.wheel.mouseY)}, g));
      s.scroll = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
      out.push_back(s);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      T type = e.type == SDL_FINGERDOWN ? T::PointerDown : (e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove);
      // SDL gives finger positions as fractions of the window, so they are scaled to window
      // coordinates first and then take the same path as the mouse. At x = 0.5 in a window 800
      // wide this is 400, which is pixel 800 if the drawable is 1600 wide.
      Vec2 windowPoint{e.tfinger.x * g.windowSize.x, e.tfinger.y * g.windowSize.y};
      out.push_back(Pointer(type, FingerPointer(e.tfinger.fingerId), ToCanvas(windowPoint, g)));
      return;
    }
    case SDL_KEYDOWN: {
      SDL_Keycode key = e.key.keysym.sym;
      // Escape sends two events, first the key and then Back, while the system back button sends
      // Back alone. Repeats are dropped for both, so holding the key goes back one step, not many.
      if (key == SDLK_AC_BACK || key == SDLK_ESCAPE) {
        if (e.key.repeat) return;
        if (key == SDLK_ESCAPE) {
          InputEvent k;
          k.type = T::Key;
          k.key = "Escape";
          out.push_back(k);
        }
        InputEvent back;
        back.type = T::Back;
        out.push_back(back);
        return;
      }
      const char* name = KeyName(key, e.key.keysym.mod);
      // Holding a key that Repeats does not list counts as one press, so a held Return does not
      // act again and again.
      if (!name || (e.key.repeat && !Repeats(key))) return;
      InputEvent k;
      k.type = T::Key;
      k.key = name;
      out.push_back(k);
      return;
    }
    // Typed text comes separately from key presses: one keystroke can give both a Key event and a
    // Text event, and a reader acting on both would handle it twice.
    case SDL_TEXTINPUT: {
      InputEvent t;
      t.type = T::Text;
      t.text = e.text.text;
      out.push_back(t);
      return;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
          InputEvent f;
          f.type = T::Focus;
          f.flag = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          out.push_back(f);
          return;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true, out);
          return;
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false, out);
          return;
        default:
          return;
      }
    // These mobile notices share the paused state with minimise and restore, so going to the
    // background while already minimised adds no second Pause event.
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true, out);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false, out);
      return;
    case SDL_QUIT: {
      InputEvent q;
      q.type = T::Quit;
      out.push_back(q);
      return;
    }
    default:
      return;
  }
}

}  // namespace Platform
