/*
 * Hands the address to SDL_OpenURL, where 0 means success; a failure is logged and returned as
 * false.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/Log.h"

namespace Platform {

bool SdlUrlOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("[UrlOpener] Could not open " + url + ": " + SDL_GetError());
  return false;
}

}  // namespace Platform
