/*
 * Hands the read straight to the operating system layer.
 */
#include "platform/FileText.h"

#include "platform/os/Files.h"

namespace Platform {

std::optional<std::string> ReadFileText(const std::string& path, int* error) { return Os::ReadFile(path, error); }

}  // namespace Platform
