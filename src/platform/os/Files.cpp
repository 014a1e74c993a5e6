/*
 * Reads whole files and replaces them by way of a temporary in the same folder. ReplaceFile
 * creates, writes, syncs and closes the temporary, renames it over the target and then syncs the
 * folder. A failure up to the rename removes the temporary and reports the step; after it the
 * result is ok, and a folder that could not be synced is reported separately.
 */
#include "platform/os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Platform::Os {

// The header's extern declaration gives this constant external linkage; a namespace-scope const is
// otherwise local to its source file.
const int kNotFound = ENOENT;

namespace {

// "saves/a.json" gives "saves", "/a.json" gives "/" and "a.json" gives ".".
std::string ParentOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write may take fewer bytes than offered, so the loop moves on by what was accepted. On false,
// errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= std::size_t(written);
  }
  return true;
}

}  // namespace

std::string ErrorText(int error) { return std::strerror(error); }

std::optional<std::string> ReadFile(const std::string& path, int* error) {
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
  // The spare byte leaves room for the read that reports the end: a 100-byte file gets 101 bytes,
  // fills 100 and finishes without doubling. Files that report size 0, as many in /proc do, start
  // at 4096.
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

ReplaceResult ReplaceFile(const std::string& path, std::string_view text, std::optional<ReplaceStep> failAt) {
  // An empty failAt equals no step, so ordinary calls inject nothing.
  auto injected = [&](ReplaceStep step) { return failAt == step; };
  const std::string dir = ParentOf(path);
  ReplaceResult result;

  // The temporary sits beside the target so the rename cannot cross file systems.
  std::string temporary = dir + "/." + BaseOf(path) + ".tmp-XXXXXX";
  // mkostemp replaces the X's in place, so `temporary` then holds the real name for the rename or
  // the cleanup.
  int fd = injected(ReplaceStep::CreateTemporary) ? (errno = ENOSPC, -1) : ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    result.failedStep = ReplaceStep::CreateTemporary;
    result.error = errno;
    return result;
  }
  // The code arrives by value, read from errno before close and unlink can change it; `open` says
  // whether the descriptor still needs closing.
  auto abandon = [&](ReplaceStep step, int error, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    result.failedStep = step;
    result.error = error;
    return result;
  };
  if (injected(ReplaceStep::Write)) {
    // A write cut short: part of the text reaches the temporary, as on a full disk.
    WriteAll(fd, text.substr(0, text.size() / 2));
    return abandon(ReplaceStep::Write, ENOSPC, true);
  }
  if (!WriteAll(fd, text)) return abandon(ReplaceStep::Write, errno, true);
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (injected(ReplaceStep::SyncFile) || ::fsync(fd) != 0)
    return abandon(ReplaceStep::SyncFile, injected(ReplaceStep::SyncFile) ? EIO : errno, true);
  if (injected(ReplaceStep::Close)) {
    ::close(fd);
    return abandon(ReplaceStep::Close, EIO, false);
  }
  // Linux releases the descriptor even when close fails, so it must not be closed a second time.
  if (::close(fd) != 0) return abandon(ReplaceStep::Close, errno, false);
  if (injected(ReplaceStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0)
    return abandon(ReplaceStep::Rename, injected(ReplaceStep::Rename) ? EACCES : errno, false);

  // Makes the rename itself durable. The new content is already in place, so a failure here
  // cannot be undone; some file systems do not support it at all.
  result.ok = true;
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  result.directorySynced = dirFd >= 0 && !injected(ReplaceStep::SyncDirectory) && ::fsync(dirFd) == 0;
  // errno comes from the failed open or fsync, and is read before the close below can change it.
  if (!result.directorySynced) result.syncError = injected(ReplaceStep::SyncDirectory) ? EIO : errno;
  if (dirFd >= 0) ::close(dirFd);
  return result;
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a regular file counts too.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int RenameFile(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool MakeDirectories(const std::string& path, std::string* why) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // is_directory reuses ec, so a failed query is reported in the system's words; the fixed text is
  // for a clear ec.
  if (ec || !std::filesystem::is_directory(path, ec)) {
    if (why) *why = ec ? ec.message() : std::string("not a directory");
    return false;
  }
  return true;
}

}  // namespace Platform::Os
