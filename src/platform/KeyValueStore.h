#pragma once
// The persistent integer key-value store (small flags and counters), kept in "prefs.json" in the
// data directory. It loads on first use and writes only on Flush, which its owner calls when the
// app is paused or quits; the write is atomic, so a crash leaves the previous flags. A corrupt
// file is moved aside (".corrupt-<unix time>") and logged, and the store starts empty.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace Platform {

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.json";

  explicit KeyValueStore(std::string fileName = kFileName);

  // The process-wide store game code uses.
  static KeyValueStore& Instance();
  // Drops the process-wide store without flushing, so the next Instance() reads the file afresh.
  static void ResetInstance();

  // The value stored under `key`, or `defaultValue` when there is none.
  int GetInt(std::string_view key, int defaultValue = 0);
  // Stores `value` under `key` (written by the next Flush).
  void SetInt(std::string_view key, int value);
  // Whether a value is stored under `key`.
  bool HasKey(std::string_view key);
  // Forgets the value under `key`; forgets every value.
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the file when something changed since the last successful write. False when the
  // write failed; the changes are kept and the next Flush tries again.
  bool Flush();

 private:
  void EnsureLoaded();
  // Reads the file; false (logged, file moved aside) when it exists but is not a valid store.
  bool ReadFile(std::map<std::string, int, std::less<>>& into);
  void KeepCorruptFileAside(const std::string& reason);

  std::string fileName_;
  std::mutex mutex_;
  std::map<std::string, int, std::less<>> values_;
  bool loaded_ = false;
  // Loaded while no data directory was set: the file is read (under the values set meanwhile)
  // once a directory exists, so an early SetInt cannot make Flush wipe the stored flags.
  bool loadedWithoutDirectory_ = false;
  bool dirty_ = false;
};

}  // namespace Platform
