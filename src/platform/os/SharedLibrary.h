#pragma once
// Reaching into a shared library loaded at run time, for the few system libraries the backends
// adjust without linking them (the sound library SDL opens on its own).
#include <string>

namespace Platform::Os {

// A handle to the library, loaded or already loaded by the process; null when it is not there.
// Never closed: whoever loaded it first may still be using it.
void* OpenSharedLibrary(const std::string& name);
// The address of `symbol` in the library, or null.
void* FindSymbol(void* library, const std::string& symbol);

}  // namespace Platform::Os
