/*
 * Swaps the process-wide AppStorage directory for a unique temporary one for as long as an object
 * lives. WriteRaw, ReadRaw and Files go straight to the file system instead of through AppStorage,
 * so a test can plant or inspect bytes independently of the code it checks. As the setting is
 * shared, two objects must end in the reverse order of their making.
 */
#pragma once
// A fresh data directory per test, removed afterwards; the previous directory is restored.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AppStorage.h"
#include "platform/AppStorageTesting.h"

namespace QuillTest {

class TempDataDir {
 public:
  TempDataDir() : previous_(Platform::AppStorage::DataDirectory()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-storage-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so `pattern` then holds the name of the folder it
    // made.
    root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    dir_ = root_ + "/data";
    if (!Platform::AppStorage::SetDataDirectory(dir_))
      throw std::runtime_error("could not make the test data directory " + dir_);
  }
  ~TempDataDir() {
    // A test that stops early at an ASSERT may leave its failure point set, and the next test
    // would inherit it.
    Platform::AppStorageTesting::SetFailurePoint(Platform::AppStorageTesting::FailurePoint::None);
    if (previous_.empty())
      Platform::AppStorage::ClearDataDirectory();
    else
      (void)Platform::AppStorage::SetDataDirectory(previous_);  // it was in use: it exists
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::string& Dir() const { return dir_; }
  // The folder holding the data directory, to check nothing escaped into it.
  const std::string& Root() const { return root_; }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  void WriteRaw(const std::string& name, const std::string& text) const {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }
  std::string ReadRaw(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string previous_;
  std::string root_;
  std::string dir_;
};

}  // namespace QuillTest
