// The data folder: ~/.local/share/quillmere/ (or under $XDG_DATA_HOME), and a save left in the
// doubled folder of earlier versions moves there on the first start.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/GamePaths.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing save shows up as a failed
// comparison, not an exception.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a scratch folder to point the environment at. The tests set the variables
// themselves; TearDown() puts back the values noted in SetUp(), also after a failed assertion.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test runs in a process of its own, side by side with the others: a folder each.
    root_ = fs::temp_directory_path() / ("quill-data-folder-test-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder of that name may remain from an earlier run.
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Copied into a string because a later setenv may invalidate the pointer. The optional keeps
    // "was not set" apart from "was set to nothing", and TearDown() unsets the variable in the
    // first case.
    if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old;
    if (const char* home = std::getenv("HOME")) savedHome_ = home;
  }
  void TearDown() override {
    if (saved_)
      setenv("XDG_DATA_HOME", saved_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    if (savedHome_) setenv("HOME", savedHome_->c_str(), 1);
    fs::remove_all(root_);
  }
  static std::string Resolve() {
    std::string error;
    auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, "", error);
    // gtest's ASSERT macros need a function returning void, so this is an EXPECT, and the next
    // line guards the dereference.
    EXPECT_TRUE(paths) << error;
    return paths ? paths->dataDir : "";
  }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  fs::path root_;
  std::optional<std::string> saved_, savedHome_;
};

TEST_F(DataFolder, IsTheSingleQuillmereFolderUnderXdgDataHomeOrHome) {
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  // The trailing slash is part of the result.
  EXPECT_EQ(Resolve(), (root_ / "xdg" / "quillmere").string() + "/");
  // Nothing above made this folder, so resolving the paths must have created it.
  EXPECT_TRUE(fs::is_directory(root_ / "xdg" / "quillmere"));

  // HOME counts only once XDG_DATA_HOME is out of the way.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (root_ / "home").c_str(), 1);
  EXPECT_EQ(Resolve(), (root_ / "home" / ".local" / "share" / "quillmere").string() + "/");
}

TEST_F(DataFolder, AnOldSaveMovesOnTheFirstStartAndTheOldFolderGoes) {
  setenv("HOME", (root_ / "home").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  const fs::path share = root_ / "home" / ".local" / "share";
  // The old layout has the capitalised name twice, the new one a single lower-case name, so the
  // two differ by case even at the first level.
  Write(share / "Quillmere" / "Quillmere" / "save.json", "{\"old\":1}");
  Write(share / "Quillmere" / "Quillmere" / "settings.json", "{\"offline\":true}");

  std::string dir = Resolve();
  EXPECT_EQ(Slurp(fs::path(dir) / "save.json"), "{\"old\":1}");
  EXPECT_EQ(Slurp(fs::path(dir) / "settings.json"), "{\"offline\":true}");
  // The outer folder must go as well, not just the inner one that held the files.
  EXPECT_FALSE(fs::exists(share / "Quillmere")) << "the emptied doubled folder is removed";

  // A second start finds nothing to move and keeps what the first one moved.
  Write(fs::path(dir) / "save.json", "{\"new\":2}");
  EXPECT_EQ(Resolve(), dir);
  EXPECT_EQ(Slurp(fs::path(dir) / "save.json"), "{\"new\":2}");
}

TEST_F(DataFolder, ANewFolderWithDataWinsAndTheOldOneIsLeftAlone) {
  setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
  Write(root_ / "xdg" / "Quillmere" / "Quillmere" / "save.json", "{\"old\":1}");
  // Both places now hold a save.json, so a move would overwrite the newer save.
  Write(root_ / "xdg" / "quillmere" / "save.json", "{\"new\":2}");

  std::string dir = Resolve();
  EXPECT_EQ(Slurp(fs::path(dir) / "save.json"), "{\"new\":2}");
  // The old save is neither moved nor deleted when it loses.
  EXPECT_EQ(Slurp(root_ / "xdg" / "Quillmere" / "Quillmere" / "save.json"), "{\"old\":1}");
}

}  // namespace
