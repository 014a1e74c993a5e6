/*
 * Builds the per-user data folder from environment variables, creating it level by level, and
 * finds the program's own folder through Linux's /proc.
 */
#include "platform/os/AppFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Platform::Os {

std::string UserDataFolder(const std::string& organisation, const std::string& app) {
  std::string base;
  // A variable that is set but empty counts as unset.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    return "";
  }
  if (base.back() != '/') base += '/';
  std::string folder = base + (organisation.empty() ? "" : organisation + "/") + app + "/";
  // Each missing level is made private to the user, as a saves folder should be.
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    // For "/home/u/" the levels are "/home" and "/home/u"; one that already exists reports EEXIST
    // and is passed over.
    std::string level = folder.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return "";
  }
  return folder;
}

std::string ExecutableFolder() {
  char path[PATH_MAX];
  // readlink adds no terminator, so the string below is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  std::string exe(path, std::size_t(n));
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash + 1);
}

}  // namespace Platform::Os
