#pragma once
// The save store: one JSON file ("save.json" in the app's data directory) holding a section per
// registered owner. Owners register and read their section while they are created; the file is
// rewritten only when the app is paused, loses focus or quits.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Event.h"
#include "platform/Json.h"
#include "shell/ISaveable.h"
#include "shell/SingletonComponent.h"

namespace Fernwick {

class SaveManager : public SingletonComponent<SaveManager> {
 public:
  static constexpr const char* kFileName = "save.json";

  // How the app ends after RestoreSave; set by the app (the default only logs).
  std::function<void()> endApplication;
  // Raised after the file has been written successfully.
  Platform::Event<> OnSaveWritten;

  std::vector<ISaveable*>& Saveables() { return saveables; }
  void Register(ISaveable* saveable);

  // The owner's section, or nothing when there is no file, it cannot be parsed, its top level is
  // not an object or it has no such member.
  std::optional<Platform::JsonValue> LoadSave(const ISaveable& saveable);
  std::optional<Platform::JsonValue> LoadSave(const std::string& saveId);
  // The section's text exactly as it stands in the file, unchecked: an owner with a large
  // section reads it in its own way, and falls back to LoadSave (which checks the text and keeps
  // a broken file aside) when it cannot. Nothing when LoadSave would find no such section.
  std::optional<std::string_view> LoadSaveText(const std::string& saveId);

  // Builds the envelope from every owner, writes the file in one step and returns the text
  // written; "" when the save was refused (duplicate ids, a null in a section) or the write
  // failed, and the previous file is then left as it was.
  std::string Save();
  // The last Save() was refused or could not write the file (a restored file waiting is not a
  // failure).
  bool LastSaveFailed() const { return lastSaveFailed_; }
  // Writes `saveString` as the whole file and ends the app, so the next start loads it; no later
  // Save() of this run replaces it.
  void RestoreSave(const std::string& saveString);

  std::string SaveFilePath() const;

  // An owner found its section unusable (it parses, but is not what the owner wrote): a copy of
  // the file is kept aside, that owner starts from its defaults and every other section is still
  // used.
  void RejectSection(const std::string& saveId, const std::string& why);

  std::vector<ISaveable*> saveables;
  // The parsed file, or (while the file splits cleanly into sections) only the sections parsed
  // so far: a section is parsed when its owner first asks for it.
  std::optional<Platform::JsonValue> loadedSave;

 protected:
  void OnCreate() override;
  void OnPause(bool paused) override;
  void OnFocus(bool focused) override;
  void OnQuit() override;

 private:
  // Moves an unreadable save out of the way so the next write cannot destroy the player's data.
  void KeepUnreadableFileAside(const std::string& reason);
  // One section is unusable: copies the file aside (once a run) before it can be overwritten,
  // and that section reads as absent from now on.
  void SetSectionAside(const std::string& saveId, const std::string& reason,
                       const std::string& outcome = "that section starts from its defaults and the others are used");
  // A name for a file kept aside that no file has yet.
  static std::string AsideName();
  // Sections of the file that no registered owner writes (an older or newer version's), as the
  // text to write back unchanged; each is checked to parse, once.
  void AppendUnclaimedSections(std::string& text, const std::set<std::string>& written);
  // Reads the file once; false when there is none or it could not be read.
  bool ReadFile();
  std::optional<Platform::JsonValue> ParseWholeFile();

  std::string loadedText_;
  // Top-level members of the file by key (the last of a repeated key), as spans of loadedText_;
  // empty when the file did not split cleanly.
  std::vector<std::pair<std::string, std::string_view>> sectionTexts_;
  bool fileRead_ = false;
  bool split_ = false;
  std::set<std::string> setAside_;  // sections that read as absent
  std::string copiedAs_;            // where this run's file was copied aside, once it was
  // Unclaimed sections found to parse, by id (filled at the first save).
  std::optional<std::vector<std::pair<std::string, std::string>>> unclaimed_;
  bool restoredPending_ = false;  // a restored file is on disk and the app is ending
  bool lastSaveFailed_ = false;
};

}  // namespace Fernwick
