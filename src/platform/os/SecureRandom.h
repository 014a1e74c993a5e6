#pragma once
// Bytes from the operating system's cryptographic random source.
#include <cstddef>
#include <cstdint>

namespace Platform::Os {

// Fills `size` bytes at `out` from the kernel's random source; false when it could not fill all
// of them (the caller then falls back to another source).
bool SecureRandomBytes(std::uint8_t* out, std::size_t size);

}  // namespace Platform::Os
