#pragma once
// The app's persistent data directory: whole-file text reads and crash-safe whole-file writes.
// Names are relative to the data directory; a name that could reach outside it (absolute, or
// with a ".." component) is refused with a log line. Failures are logged and reported by the
// return value, never thrown.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class AppStorage {
 public:
  // Sets (and creates when missing) the data directory; the app calls this once at start-up.
  // Returns false, keeping the previous directory, when it cannot be created.
  [[nodiscard]] static bool SetDataDirectory(const std::string& path);
  // The directory without a trailing separator; "" until one is set.
  static std::string DataDirectory();
  // Back to no directory, as before start-up (tests).
  static void ClearDataDirectory();

  // The full path of `name` inside the data directory, or nothing (logged) when no directory is
  // set or the name is not a plain relative name.
  [[nodiscard]] static std::optional<std::string> PathFor(std::string_view name);

  // The whole file, or nothing when it is missing (silently) or unreadable (logged).
  [[nodiscard]] static std::optional<std::string> ReadText(std::string_view name);
  // Replaces the file in one step: a reader sees either the old content or the new, never a
  // mix, even if the process dies half-way. On failure the old file is left as it was, no
  // temporary stays behind, a line naming the path and reason is logged, and false is returned.
  [[nodiscard]] static bool WriteText(std::string_view name, std::string_view text);
  // Whether the file is there.
  [[nodiscard]] static bool Exists(std::string_view name);
  // True when a file was removed; a missing file is not an error.
  static bool Delete(std::string_view name);
  // Moves a file to another name in the data directory, replacing any file of that name.
  [[nodiscard]] static bool Rename(std::string_view from, std::string_view to);
  // Removes the temporaries that writes killed half-way left in the data directory (only files
  // of WriteText's own naming); called once at start-up, before anything writes. Returns how
  // many were removed.
  static int RemoveLeftoverTemporaries();
};

}  // namespace Platform
