/*
 * Asks glibc to trim its heap; elsewhere does nothing.
 */
#include "app/ReleaseFreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Quill {

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace Quill
