// A mapped file gives up the pages reading it brought in, and reads the same bytes afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/MappedFile.h"

namespace {

// Resident kilobytes of the mapping that starts at `start`, from the process's own memory map.
long ResidentKb(const void* start) {
  std::ifstream smaps("/proc/self/smaps");
  const auto wanted = reinterpret_cast<std::uintptr_t>(start);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    if (auto dash = line.find('-'); dash != std::string::npos && line.find(' ') > dash) {
      inside = std::strtoull(line.substr(0, dash).c_str(), nullptr, 16) == wanted;
    } else if (inside && line.starts_with("Rss:")) {
      return std::strtol(line.c_str() + 4, nullptr, 10);
    }
  }
  return -1;
}

}  // namespace

TEST(MappedFile, ReleasedPagesLeaveResidentMemoryAndReadTheSameAgain) {
  auto path = std::filesystem::temp_directory_path() / ("quill-mapped-" + std::to_string(::getpid()) + ".bin");
  std::string content(4 << 20, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7 + i / 4096);
  std::ofstream(path, std::ios::binary) << content;

  Platform::MappedFile file;
  ASSERT_TRUE(file.Open(path.string()));
  std::string_view bytes = file.Bytes();
  long sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4096) sum += bytes[i];
  EXPECT_GT(ResidentKb(bytes.data()), 1000) << sum;

  file.ReleasePages();
  EXPECT_EQ(ResidentKb(bytes.data()), 0);
  EXPECT_EQ(bytes, content);
  std::filesystem::remove(path);
}
