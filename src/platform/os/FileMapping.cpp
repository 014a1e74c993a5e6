/*
 * Maps whole files with mmap, lets their resident pages go and unmaps them; callers keep the size
 * MapFileReadOnly reports and pass it to the other two calls.
 */
#include "platform/os/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform::Os {

void* MapFileReadOnly(const std::string& path, std::size_t& size, std::string* error) {
  size = 0;
  auto fail = [&](const char* step) -> void* {
    if (error) *error = std::string(step) + " " + path + ": " + std::strerror(errno);
    return nullptr;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot open");
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    // close may overwrite errno, which fail turns into the message, so the code is saved and put
    // back.
    int code = errno;
    ::close(fd);
    errno = code;
    return fail("cannot read the size of");
  }
  // mmap rejects a length of zero, and errno explains nothing here, so the message is written out
  // directly.
  if (info.st_size <= 0) {
    ::close(fd);
    if (error) *error = "empty file " + path;
    return nullptr;
  }
  void* data = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  int code = errno;
  ::close(fd);  // the mapping keeps the file alive
  if (data == MAP_FAILED) {
    errno = code;
    return fail("cannot map");
  }
  size = std::size_t(info.st_size);
  return data;
}

void ReleaseMappedPages(const void* data, std::size_t size) {
  // The mapping is private, read-only and never written, so dropping its pages loses nothing.
  if (data) ::madvise(const_cast<void*>(data), size, MADV_DONTNEED);
}

void UnmapFile(void* data, std::size_t size) {
  if (data) ::munmap(data, size);
}

}  // namespace Platform::Os
