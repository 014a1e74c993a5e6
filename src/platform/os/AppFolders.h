#pragma once
// Where the running program and its per-user data live, as the operating system reports them.
#include <string>

namespace Platform::Os {

// Where per-user app data folders live, with a trailing separator, not created ("" when the
// system cannot say). On Linux: $XDG_DATA_HOME/, else ~/.local/share/.
std::string UserDataBase();
// The per-user folder for the app's saves, with a trailing separator ("" when the system cannot
// say); created if missing: UserDataBase() + ORG/APP/ (an empty ORG is left out).
std::string UserDataFolder(const std::string& organisation, const std::string& app);
// The folder holding the running executable, with a trailing separator ("" when unknown).
std::string ExecutableFolder();

}  // namespace Platform::Os
