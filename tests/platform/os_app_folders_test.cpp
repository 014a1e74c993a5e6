// The operating system's folders: the saves folder follows the XDG data setting (else the home
// folder's), is made private when missing, and the executable's folder is where this test runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/AppFolders.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope.
struct ScopedEnv {
  std::string name;
  std::optional<std::string> previous;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    if (const char* old = std::getenv(name.c_str())) previous = old;
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    if (previous)
      setenv(name.c_str(), previous->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

TEST(OsAppFolders, SavesFolderFollowsXdgThenHomeAndIsCreatedPrivate) {
  fs::path root = fs::temp_directory_path() / ("quill-folders-" + std::to_string(::getpid()));
  fs::remove_all(root);
  {
    ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg/").c_str());
    std::string folder = Platform::Os::UserDataFolder("Org", "App");
    EXPECT_EQ(folder, (root / "xdg" / "Org" / "App").string() + "/");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (root / "home").c_str());
    EXPECT_EQ(Platform::Os::UserDataFolder("Org", "App"), (root / "home/.local/share/Org/App").string() + "/");
    EXPECT_EQ(Platform::Os::UserDataFolder("", "App"), (root / "home/.local/share/App").string() + "/");
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(Platform::Os::UserDataFolder("Org", "App"), "");
  }
  fs::remove_all(root);
}

TEST(OsAppFolders, ExecutableFolderHoldsThisTest) {
  std::string folder = Platform::Os::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::exists(fs::path(folder) / "test_platform"));
}

}  // namespace
