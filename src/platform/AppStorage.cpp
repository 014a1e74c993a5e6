/*
 * Maps relative names to paths inside one process-wide data directory and does the file work
 * through the Os layer. Reads, writes, deletes and renames all go through PathFor first, which
 * refuses the call when no directory is set or the name is unsuitable, so SetDataDirectory has to
 * come before them. The mutex covers the directory string alone, not the file operations, which
 * work on a path built from a copy. Tests can pick a step of the write to fail.
 */
#include "platform/AppStorage.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/AppStorageTesting.h"
#include "platform/FileText.h"
#include "platform/Log.h"
#include "platform/os/Files.h"

namespace Platform {
namespace {

std::mutex g_mutex;
std::string g_dataDirectory;
// Atomic, so a test can change it while another thread is writing.
std::atomic<AppStorageTesting::FailurePoint> g_failurePoint{AppStorageTesting::FailurePoint::None};

// The storage step a test asked to fail, in the file layer's terms.
std::optional<Os::ReplaceStep> InjectedStep() {
  switch (g_failurePoint.load()) {
    case AppStorageTesting::FailurePoint::None:
      // The normal case: no step is named, and the write runs without an injected failure.
      return std::nullopt;
    case AppStorageTesting::FailurePoint::CreateTemporary:
      return Os::ReplaceStep::CreateTemporary;
    case AppStorageTesting::FailurePoint::Write:
      return Os::ReplaceStep::Write;
    case AppStorageTesting::FailurePoint::SyncFile:
      return Os::ReplaceStep::SyncFile;
    case AppStorageTesting::FailurePoint::Close:
      return Os::ReplaceStep::Close;
    case AppStorageTesting::FailurePoint::Rename:
      return Os::ReplaceStep::Rename;
    case AppStorageTesting::FailurePoint::SyncDirectory:
      return Os::ReplaceStep::SyncDirectory;
  }
  return std::nullopt;
}

// The words are set before "failed" in the log line, as in "renaming over the target failed".
const char* StepName(Os::ReplaceStep step) {
  switch (step) {
    case Os::ReplaceStep::CreateTemporary:
      return "creating the temporary file";
    case Os::ReplaceStep::Write:
      return "writing";
    case Os::ReplaceStep::SyncFile:
      return "syncing the file";
    case Os::ReplaceStep::Close:
      return "closing";
    case Os::ReplaceStep::Rename:
      return "renaming over the target";
    case Os::ReplaceStep::SyncDirectory:
      return "syncing the directory";
  }
  return "writing";
}

// A plain relative name: no absolute paths, no "..", no NUL bytes, no empty components.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The `<=` gives a trailing slash one more, empty component: for "a/" the second round starts at
  // 2, the size, and refuses the name. For "a/b" the start moves 0, 2, 4 and the loop ends.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    // Compared as a whole component, so a name such as "a..b" is still allowed.
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// A name as it may appear in a log line: control bytes would let a name forge extra lines.
std::string Printable(std::string_view name) {
  // Bytes from 0x80 up are kept, so names in UTF-8 stay readable in the log.
  std::string out(name);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

void LogWriteFailure(const std::string& path, const std::string& step, int error) {
  Log::Error("[AppStorage] Could not write " + path + ": " + step + " failed (" + Os::ErrorText(error) +
             "); the previous file is unchanged");
}

}  // namespace

bool AppStorage::SetDataDirectory(const std::string& path) {
  // Trailing slashes go, so PathFor can add its own: "/data//" becomes "/data". A lone "/" is
  // kept, since the root has no shorter form.
  std::string dir = path;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (dir.empty()) {
    Log::Error("[AppStorage] Empty data directory refused");
    return false;
  }
  std::string why;
  if (!Os::MakeDirectories(dir, &why)) {
    Log::Error("[AppStorage] Could not create the data directory " + dir + ": " + why);
    return false;
  }
  // Reached only once the directory exists, so a failure above leaves the earlier one in use. The
  // lock is not held while the disk is touched.
  std::lock_guard lock(g_mutex);
  g_dataDirectory = dir;
  return true;
}

std::string AppStorage::DataDirectory() {
  std::lock_guard lock(g_mutex);
  // The copy is made before the lock is released, so the caller's string does not change under a
  // later SetDataDirectory.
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
  // The root already ends in a slash; joining it like the others would give "//name".
  return dir == "/" ? "/" + std::string(name) : dir + "/" + std::string(name);
}

std::optional<std::string> AppStorage::ReadText(std::string_view name) {
  auto path = PathFor(name);
  if (!path) return std::nullopt;
  int error = 0;
  auto text = ReadFileText(*path, &error);
  // A missing file gives the same empty result without a log line; callers cannot tell the two
  // cases apart from the return value.
  if (!text && error != Os::kNotFound)
    Log::Warning("[AppStorage] Could not read " + *path + ": " + Os::ErrorText(error));
  return text;
}

bool AppStorage::WriteText(std::string_view name, std::string_view text) {
  auto path = PathFor(name);
  if (!path) return false;
  Os::ReplaceResult result = Os::ReplaceFile(*path, text, InjectedStep());
  if (!result.ok) {
    LogWriteFailure(*path, StepName(result.failedStep), result.error);
    return false;
  }
  // The new content is already in place at this point, so the call still counts as a success; only
  // its survival of a power loss is in doubt.
  if (!result.directorySynced)
    Log::Warning("[AppStorage] Wrote " + *path + " but could not sync its directory (" +
                 Os::ErrorText(result.syncError) + "); the new content may not survive a power loss");
  return true;
}

bool AppStorage::Exists(std::string_view name) {
  auto path = PathFor(name);
  return path && Os::IsRegularFile(*path);
}

bool AppStorage::Delete(std::string_view name) {
  auto path = PathFor(name);
  if (!path) return false;
  int error = Os::RemoveFile(*path);
  if (error == 0) return true;
  if (error != Os::kNotFound) Log::Warning("[AppStorage] Could not delete " + *path + ": " + Os::ErrorText(error));
  // A missing file also ends here, without a log line. AnalyticsQueue::Remove depends on this
  // false to leave its count alone.
  return false;
}

bool AppStorage::Rename(std::string_view from, std::string_view to) {
  // Both names are resolved before either is tested, so two bad names give two log lines.
  auto source = PathFor(from);
  auto target = PathFor(to);
  if (!source || !target) return false;
  int error = Os::RenameFile(*source, *target);
  if (error == 0) return true;
  Log::Warning("[AppStorage] Could not rename " + *source + " to " + *target + ": " + Os::ErrorText(error));
  return false;
}

namespace {
// "." + the target's name + ".tmp-" + six letters or digits, as WriteText names its temporaries.
bool IsLeftoverTemporary(const std::string& name) {
  constexpr std::string_view kTag = ".tmp-";
  constexpr std::size_t kUnique = 6;
  // At least 1 + 1 + 5 + 6 = 13 characters, as in ".a.tmp-Ab12Cd", where the tag starts at 13 - 6
  // - 5 = 2. The check also keeps that subtraction from wrapping below zero.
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
  // Having no directory is not logged here, unlike in PathFor: there is simply nothing to tidy.
  if (dir.empty()) return 0;
  int removed = 0;
  std::error_code error;
  // With the error code passed in, a directory that cannot be opened gives an empty range instead
  // of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !IsLeftoverTemporary(entry.path().filename().string())) continue;
    // Each entry has its own error code, so one file that cannot be removed is left uncounted and
    // the rest are still tried.
    if (std::filesystem::remove(entry.path(), entryError)) ++removed;
  }
  if (removed > 0)
    Log::Info("[AppStorage] Removed " + std::to_string(removed) + " temporary file(s) left by writes cut short in " +
              dir);
  return removed;
}

// The choice stays in force for later writes until it is set again; a failure does not reset it to
// None.
void AppStorageTesting::SetFailurePoint(FailurePoint point) { g_failurePoint.store(point); }

}  // namespace Platform
