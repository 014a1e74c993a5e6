#include "platform/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

std::optional<std::string> ReadFileText(const std::string& path, int* error) {
  auto fail = [&](int code) -> std::optional<std::string> {
    if (error) *error = code;
    return std::nullopt;
  };
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    int code = errno;
    ::close(fd);
    return fail(code);
  }
  std::string text;
  // The size is a hint: a file that grows or shrinks while it is read is read to its end.
  size_t capacity = info.st_size > 0 ? size_t(info.st_size) + 1 : 4096;
  text.resize(capacity);
  size_t used = 0;
  for (;;) {
    if (used == text.size()) text.resize(text.size() * 2);
    ssize_t got = ::read(fd, text.data() + used, text.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      return fail(code);
    }
    if (got == 0) break;
    used += size_t(got);
  }
  ::close(fd);
  text.resize(used);
  return text;
}

}  // namespace Platform
