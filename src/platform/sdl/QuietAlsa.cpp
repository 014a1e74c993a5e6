#include "platform/sdl/QuietAlsa.h"

#include "platform/os/SharedLibrary.h"

namespace Platform {

namespace {

// ALSA's handler type is variadic: file, line, function, error, format, arguments.
void Silent(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() {
  // SDL loads ALSA at run time, so the game does not link it either: the same library instance
  // is shared through the loader, and the handler set here is the one SDL's calls meet. The
  // handle is never closed, as SDL may still be using the library.
  void* library = Os::OpenSharedLibrary("libasound.so.2");
  if (!library) return;
  setHandler_ = reinterpret_cast<SetHandler>(Os::FindSymbol(library, "snd_lib_error_set_handler"));
  if (setHandler_) setHandler_(reinterpret_cast<void*>(&Silent));
}

QuietAlsa::~QuietAlsa() {
  if (setHandler_) setHandler_(nullptr);
}

}  // namespace Platform
