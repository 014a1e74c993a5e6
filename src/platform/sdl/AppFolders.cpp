/*
 * Asks SDL for both folders, copying each path before freeing SDL's buffer; a null from SDL
 * becomes an empty string.
 */
#include "platform/sdl/AppFolders.h"

#include <SDL.h>

namespace Platform {

std::string UserDataFolder(const std::string& organisation, const std::string& app) {
  char* path = SDL_GetPrefPath(organisation.c_str(), app.c_str());
  if (!path) return "";
  std::string out = path;
  SDL_free(path);
  return out;
}

std::string ExecutableFolder() {
  char* path = SDL_GetBasePath();
  if (!path) return "";
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace Platform
