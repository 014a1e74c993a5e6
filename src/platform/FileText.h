#pragma once
// Reading a whole file into memory with plain system calls: one open, one size query, reads
// straight into the string and one close (no stream buffers, no shared stream list to lock, so
// many threads can read small files at once).
#include <optional>
#include <string>

namespace Platform {

// The file's bytes, or nothing with `*error` set to the errno of the failing step.
std::optional<std::string> ReadFileText(const std::string& path, int* error = nullptr);

}  // namespace Platform
