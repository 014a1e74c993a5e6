// What the window reports for the keys: names, held keys that repeat, Escape as the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlInput.h"

namespace Platform {
namespace {

// Feeds hand-made SDL key events to the input translator and checks the events that come out.
// KeyDown makes a new InputTranslator for each call, so nothing carries over from one case to the
// next, and only the event's repeat flag marks a key as held.
std::vector<InputEvent> KeyDown(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  e.key.repeat = repeat ? 1 : 0;
  InputTranslator translator;
  std::vector<InputEvent> out;
  translator.Translate(e, {{540, 960}, {540, 960}, {1080, 1920}}, out);
  return out;
}

TEST(WindowInput, KeysAreNamedAndOnlyMovingKeysRepeat) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    const char* name;
    // Whether a held key is reported again. Tab, the arrows and BackSpace are; Return, space and
    // letters such as q are not, so holding them counts as one press.
    bool repeats;
  } cases[] = {
      {SDLK_TAB, KMOD_NONE, "Tab", true},         {SDLK_TAB, KMOD_LSHIFT, "Shift+Tab", true},
      {SDLK_TAB, KMOD_RSHIFT, "Shift+Tab", true}, {SDLK_UP, KMOD_NONE, "Up", true},
      {SDLK_DOWN, KMOD_NONE, "Down", true},       {SDLK_LEFT, KMOD_NONE, "Left", true},
      {SDLK_RIGHT, KMOD_NONE, "Right", true},     {SDLK_BACKSPACE, KMOD_NONE, "BackSpace", true},
      {SDLK_RETURN, KMOD_NONE, "Return", false},  {SDLK_KP_ENTER, KMOD_NONE, "Return", false},
      {SDLK_SPACE, KMOD_NONE, "space", false},    {SDLK_q, KMOD_NONE, "q", false},
  };
  for (const Case& c : cases) {
    auto once = KeyDown(c.key, c.modifiers);
    ASSERT_EQ(once.size(), 1u) << c.name;
    EXPECT_EQ(once[0].type, InputEvent::Type::Key) << c.name;
    EXPECT_EQ(once[0].key, c.name);
    // The same key sent with the repeat flag set must give one event or none.
    EXPECT_EQ(KeyDown(c.key, c.modifiers, true).size(), c.repeats ? 1u : 0u) << c.name << " held";
  }
  EXPECT_TRUE(KeyDown(SDLK_F1).empty()) << "keys the game does not use are not reported";
  // One Escape press gives two events in a fixed order: the named key first, then Back.
  auto escape = KeyDown(SDLK_ESCAPE);
  ASSERT_EQ(escape.size(), 2u);
  EXPECT_EQ(escape[0].key, "Escape");
  EXPECT_EQ(escape[1].type, InputEvent::Type::Back);
}

}  // namespace
}  // namespace Platform
