/*
 * Fills a buffer through Linux's getrandom, asking again for the rest whenever a call returns
 * fewer bytes.
 */
#include "platform/os/SecureRandom.h"

#include <sys/random.h>

namespace Platform::Os {

bool SecureRandomBytes(std::uint8_t* out, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::getrandom(out + got, size - got, 0);
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

}  // namespace Platform::Os
