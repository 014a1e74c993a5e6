#pragma once
// A folder of the fuzz process's own under the temporary directory, made on first use and kept
// for the whole run (removed when the process exits): targets whose reader takes a file write
// each input there.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace QuillFuzz {

inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code error;
                                      std::filesystem::remove_all(ScratchFolder(), error);
                                    }) == 0;
  (void)removedAtExit;
  return folder;
}

inline std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::string path = ScratchFolder() + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return path;
}

}  // namespace QuillFuzz
