/*
 * Loads libraries through dlopen, resolving their undefined symbols at once, and looks up
 * addresses; a null handle yields null.
 */
#include "platform/os/SharedLibrary.h"

#include <dlfcn.h>

namespace Platform::Os {

void* OpenSharedLibrary(const std::string& name) { return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* FindSymbol(void* library, const std::string& symbol) {
  return library ? dlsym(library, symbol.c_str()) : nullptr;
}

}  // namespace Platform::Os
