#pragma once
// Reading a whole file into memory, for the engine and the game: the operating system's reader
// (platform/os/Files.h), which many threads can use at once.
#include <optional>
#include <string>

namespace Platform {

// The file's bytes, or nothing with `*error` set to the error code of the failing step.
[[nodiscard]] std::optional<std::string> ReadFileText(const std::string& path, int* error = nullptr);

}  // namespace Platform
