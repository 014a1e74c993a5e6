#pragma once
// For the sanitizer build: SDL unloads the graphics driver when its window closes, before the
// leak check runs at exit. The driver's set-up for the process (kept in its globals, so not a
// leak while it is loaded) then shows as leaked memory from "<unknown module>", which no
// suppression can name. Loading the driver's libraries once more, never to be unloaded, keeps
// that memory reachable and any true driver leak named, so tests/lsan.supp can match it.
// Nothing happens in an ordinary build.
#include <dlfcn.h>

#include <filesystem>

namespace QuillTest {

#if defined(__SANITIZE_ADDRESS__)
#define QUILL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QUILL_UNDER_ASAN 1
#endif
#endif

inline bool KeepGraphicsLibrariesLoaded() {
#ifdef QUILL_UNDER_ASAN
  for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0"})
    dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  // Mesa's drivers are one file under many names: holding any one holds whichever is chosen.
  std::error_code error;
  for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"})
    for (const auto& entry : std::filesystem::directory_iterator(dir, error))
      if (entry.path().string().ends_with("_dri.so") && dlopen(entry.path().c_str(), RTLD_NOW | RTLD_NODELETE))
        return true;
#endif
  return true;
}

inline const bool kGraphicsLibrariesKept = KeepGraphicsLibrariesLoaded();

}  // namespace QuillTest
