#pragma once
// Where the running program and its per-user data live, as the operating system reports them.
#include <string>

namespace Platform::Os {

// The per-user folder for the app's saves, with a trailing separator ("" when the system cannot
// say); created if missing. On Linux: $XDG_DATA_HOME/ORG/APP/, else ~/.local/share/ORG/APP/.
std::string UserDataFolder(const std::string& organisation, const std::string& app);
// The folder holding the running executable, with a trailing separator ("" when unknown).
std::string ExecutableFolder();

}  // namespace Platform::Os
