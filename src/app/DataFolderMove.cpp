/*
 * Moves saved data from an old folder to a new one, entry by entry, and clears away the emptied
 * folders. The checks run before anything is moved, and a new folder with contents stops the move.
 * Each entry is renamed, or copied and deleted when renaming fails.
 */
#include "app/DataFolderMove.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace Quill {

namespace fs = std::filesystem;

namespace {

// False also for a missing or unreadable folder, so such a folder is never taken for an empty one
// and removed.
bool IsEmptyFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec) && fs::is_empty(p, ec) && !ec;
}

// A rename, or a copy and delete when the two folders are on different file systems.
bool MoveEntry(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) return true;
  fs::copy(from, to, fs::copy_options::recursive, ec);
  if (ec) {
    Platform::Log::Error("[Quillmere] Could not move " + from.string() + " to " + to.string() + ": " + ec.message());
    return false;
  }
  fs::remove_all(from, ec);
  return true;
}

}  // namespace

bool MoveOldDataFolder(const std::string& oldFolder, const std::string& newFolder) {
  std::error_code ec;
  const fs::path from(oldFolder), to(newFolder);
  if (oldFolder.empty() || !fs::is_directory(from, ec) || fs::equivalent(from, to, ec)) return false;
  if (IsEmptyFolder(from)) return false;
  // Must come before the check below, which treats a missing folder as not empty.
  fs::create_directories(to, ec);
  if (!IsEmptyFolder(to)) {
    Platform::Log::Warning("[Quillmere] Both " + oldFolder + " and " + newFolder +
                           " hold saved data; the new folder is used and the old one left as it is");
    return false;
  }
  std::vector<fs::path> entries;
  // The paths are collected first because moving entries while iterating could disturb the
  // iteration.
  for (const auto& entry : fs::directory_iterator(from, ec)) entries.push_back(entry.path());
  bool all = true;
  // MoveEntry stands left of && so the remaining entries are still tried after a failure.
  for (const auto& entry : entries) all = MoveEntry(entry, to / entry.filename()) && all;
  if (!all) return false;
  Platform::Log::Info("[Quillmere] Moved the saved data from " + oldFolder + " to " + newFolder);
  // The old layout's parent folder held nothing else; drop both when empty.
  fs::path oldPath = from.has_filename() ? from : from.parent_path();
  // The inner folder goes first, since its parent can only be empty afterwards.
  if (IsEmptyFolder(oldPath)) fs::remove(oldPath, ec);
  if (IsEmptyFolder(oldPath.parent_path())) fs::remove(oldPath.parent_path(), ec);
  return true;
}

}  // namespace Quill
