/*
 * Ties SDL's video and font start-up to object lifetime: a constructor that fails logs the reason
 * and leaves ok_ false, and the destructor then skips its quit call, so SDL's counts stay
 * balanced.
 */
#include "platform/sdl/SdlSession.h"

#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlHandles.h"

namespace Platform {

VideoSession::VideoSession() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("[Window] Could not start SDL video: ") + SDL_GetError());
    return;
  }
  ok_ = true;
}

VideoSession::~VideoSession() {
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

FontSession::FontSession() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("[Fonts] Could not start the font library: ") + TTF_GetError());
    return;
  }
  ok_ = true;
}

FontSession::~FontSession() {
  if (ok_) TTF_Quit();
}

}  // namespace Platform
