#pragma once
// Files through the operating system: whole-file reads, crash-safe whole-file replacement and the
// few directory-entry calls storage needs. Errors come back as errno-style codes, never thrown
// and never logged here: the caller knows what the file was for and says so.
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Os {

// The code a missing file fails with.
extern const int kNotFound;

// The text of an error code, as the system words it.
std::string ErrorText(int error);

// The file's bytes, or nothing with `*error` set to the code of the failing step. One open, one
// size query, reads straight into the string, one close: no stream buffers and nothing shared
// between threads, so many threads can read small files at once.
std::optional<std::string> ReadFile(const std::string& path, int* error = nullptr);

// The steps of ReplaceFile, in order.
enum class ReplaceStep { CreateTemporary, Write, SyncFile, Close, Rename, SyncDirectory };

struct ReplaceResult {
  bool ok = false;                                        // the new content is in place
  ReplaceStep failedStep = ReplaceStep::CreateTemporary;  // when not ok
  int error = 0;                                          // the failing step's code
  bool directorySynced = true;                            // when ok: whether the rename itself was made durable
  int syncError = 0;                                      // when the directory could not be synced
};

// Replaces `path` in one step: a temporary beside it is written, synced and renamed over it, so
// a reader sees the old content or the new, never a mix. On failure the old file stays and no
// temporary is left. `failAt` makes that step fail as a full disk or a crash there would.
ReplaceResult ReplaceFile(const std::string& path, std::string_view text,
                          std::optional<ReplaceStep> failAt = std::nullopt);

// A regular file (not a folder) exists at `path`.
bool IsRegularFile(const std::string& path);
// 0 when removed, else the error code (kNotFound when there was nothing to remove).
int RemoveFile(const std::string& path);
// 0 when moved (replacing any file at `to`), else the error code.
int RenameFile(const std::string& from, const std::string& to);
// Creates the folder and its missing parents; false with `*why` when it is not a folder after.
bool MakeDirectories(const std::string& path, std::string* why = nullptr);

}  // namespace Platform::Os
