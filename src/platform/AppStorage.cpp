#include "platform/AppStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/FileText.h"
#include "platform/Log.h"

namespace Platform {
namespace {

std::mutex g_mutex;
std::string g_dataDirectory;
std::atomic<AppStorage::FailurePoint> g_failurePoint{AppStorage::FailurePoint::None};

bool Injected(AppStorage::FailurePoint point) { return g_failurePoint.load() == point; }

std::string ErrnoText(int error) { return std::strerror(error); }

// A plain relative name: no absolute paths, no "..", no NUL bytes, no empty components.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string ParentOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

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

// A name as it may appear in a log line: control bytes would let a name forge extra lines.
std::string Printable(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

void LogWriteFailure(const std::string& path, const std::string& step, int error) {
  Log::Error("[AppStorage] Could not write " + path + ": " + step + " failed (" + ErrnoText(error) +
             "); the previous file is unchanged");
}

}  // namespace

bool AppStorage::SetDataDirectory(const std::string& path) {
  std::string dir = path;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty()) {
    Log::Error("[AppStorage] Empty data directory refused");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    Log::Error("[AppStorage] Could not create the data directory " + dir + ": " +
               (ec ? ec.message() : std::string("not a directory")));
    return false;
  }
  std::lock_guard lock(g_mutex);
  g_dataDirectory = dir;
  return true;
}

std::string AppStorage::DataDirectory() {
  std::lock_guard lock(g_mutex);
  return g_dataDirectory;
}

void AppStorage::ClearDataDirectory() {
  std::lock_guard lock(g_mutex);
  g_dataDirectory.clear();
}

std::optional<std::string> AppStorage::PathFor(std::string_view name) {
  std::string dir = DataDirectory();
  if (dir.empty()) {
    Log::Error("[AppStorage] No data directory set; cannot reach \"" + Printable(name) + "\"");
    return std::nullopt;
  }
  if (!IsSafeName(name)) {
    Log::Error("[AppStorage] Refused file name \"" + Printable(name) +
               "\": it must be a relative name inside the data directory");
    return std::nullopt;
  }
  return dir == "/" ? "/" + std::string(name) : dir + "/" + std::string(name);
}

std::optional<std::string> AppStorage::ReadText(std::string_view name) {
  auto path = PathFor(name);
  if (!path) return std::nullopt;
  int error = 0;
  auto text = ReadFileText(*path, &error);
  if (!text && error != ENOENT) Log::Warning("[AppStorage] Could not read " + *path + ": " + ErrnoText(error));
  return text;
}

bool AppStorage::WriteText(std::string_view name, std::string_view text) {
  auto path = PathFor(name);
  if (!path) return false;
  const std::string dir = ParentOf(*path);

  // The temporary sits beside the target so the rename cannot cross file systems.
  std::string temporary = dir + "/." + BaseOf(*path) + ".tmp-XXXXXX";
  int fd = Injected(FailurePoint::CreateTemporary) ? (errno = ENOSPC, -1) : ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    LogWriteFailure(*path, "creating the temporary file", errno);
    return false;
  }
  auto abandon = [&](const char* step, int error, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    LogWriteFailure(*path, step, error);
    return false;
  };
  if (Injected(FailurePoint::Write)) {
    // A write cut short: part of the text reaches the temporary, as on a full disk.
    WriteAll(fd, text.substr(0, text.size() / 2));
    return abandon("writing", ENOSPC, true);
  }
  if (!WriteAll(fd, text)) return abandon("writing", errno, true);
  if (Injected(FailurePoint::SyncFile) || ::fsync(fd) != 0)
    return abandon("syncing the file", Injected(FailurePoint::SyncFile) ? EIO : errno, true);
  if (Injected(FailurePoint::Close)) {
    ::close(fd);
    return abandon("closing", EIO, false);
  }
  if (::close(fd) != 0) return abandon("closing", errno, false);
  if (Injected(FailurePoint::Rename) || ::rename(temporary.c_str(), path->c_str()) != 0)
    return abandon("renaming over the target", Injected(FailurePoint::Rename) ? EACCES : errno, false);

  // Makes the rename itself durable. The new content is already in place, so a failure here
  // cannot be undone; some file systems do not support it at all.
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = dirFd >= 0 && !Injected(FailurePoint::SyncDirectory) && ::fsync(dirFd) == 0;
  int syncError = Injected(FailurePoint::SyncDirectory) ? EIO : errno;
  if (dirFd >= 0) ::close(dirFd);
  if (!synced)
    Log::Warning("[AppStorage] Wrote " + *path + " but could not sync its directory (" + ErrnoText(syncError) +
                 "); the new content may not survive a power loss");
  return true;
}

bool AppStorage::Exists(std::string_view name) {
  auto path = PathFor(name);
  if (!path) return false;
  struct stat info;
  return ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool AppStorage::Delete(std::string_view name) {
  auto path = PathFor(name);
  if (!path) return false;
  if (::unlink(path->c_str()) == 0) return true;
  if (errno != ENOENT) Log::Warning("[AppStorage] Could not delete " + *path + ": " + ErrnoText(errno));
  return false;
}

bool AppStorage::Rename(std::string_view from, std::string_view to) {
  auto source = PathFor(from);
  auto target = PathFor(to);
  if (!source || !target) return false;
  if (::rename(source->c_str(), target->c_str()) == 0) return true;
  Log::Warning("[AppStorage] Could not rename " + *source + " to " + *target + ": " + ErrnoText(errno));
  return false;
}

namespace {
// "." + the target's name + ".tmp-" + six letters or digits, as WriteText names its temporaries.
bool IsLeftoverTemporary(const std::string& name) {
  constexpr std::string_view kTag = ".tmp-";
  constexpr std::size_t kUnique = 6;
  if (name.size() < 1 + 1 + kTag.size() + kUnique || name[0] != '.') return false;
  std::size_t tag = name.size() - kUnique - kTag.size();
  if (name.compare(tag, kTag.size(), kTag) != 0) return false;
  for (std::size_t i = name.size() - kUnique; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}
}  // namespace

int AppStorage::RemoveLeftoverTemporaries() {
  std::string dir = DataDirectory();
  if (dir.empty()) return 0;
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !IsLeftoverTemporary(entry.path().filename().string())) continue;
    if (std::filesystem::remove(entry.path(), entryError)) ++removed;
  }
  if (removed > 0)
    Log::Info("[AppStorage] Removed " + std::to_string(removed) + " temporary file(s) left by writes cut short in " + dir);
  return removed;
}

void AppStorage::SetFailurePoint(FailurePoint point) { g_failurePoint.store(point); }

}  // namespace Platform
