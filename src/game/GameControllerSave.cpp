// The progress section of the save file, the backup snapshot and the legacy progress file.
#include <utility>

#include "game/GameController.h"
#include "game/LevelSaveDataJson.h"
#include "platform/AppStorage.h"
#include "platform/Log.h"
#include "shell/SaveFileWriter.h"
#include "shell/SaveManager.h"

namespace Tessary {

using Platform::AppStorage;
using Platform::JsonValue;

std::string GameController::SaveFilePath() const {
  return AppStorage::DataDirectory() + "/" + settings_.saveFileName + ".json";
}

JsonValue GameController::Save() {
  JsonValue section = JsonValue::Object();
  section.Set("levels", levelSaveDatas.SaveLevels());
  section.Set("coins", coins_);
  section.Set("storedHints", storedHints_);
  section.Set("storedPicks", storedPicks_);
  section.Set("storedMultiHints", storedMultiHints_);
  section.Set("storedMultiPicks", storedMultiPicks_);
  section.Set("game_points", gamePoints_);
  section.Set("last_completed_level_number", lastCompletedLevelNumber_);
  return section;
}

std::optional<std::string> GameController::SaveText(std::string*) {
  std::string out;
  out.reserve(256 + levelSaveDatas.Size() * 640);
  out += "{\"levels\":";
  levelSaveDatas.AppendLevelsText(out);
  out += ",\"coins\":" + std::to_string(coins_);
  out += ",\"storedHints\":" + std::to_string(storedHints_);
  out += ",\"storedPicks\":" + std::to_string(storedPicks_);
  out += ",\"storedMultiHints\":" + std::to_string(storedMultiHints_);
  out += ",\"storedMultiPicks\":" + std::to_string(storedMultiPicks_);
  out += ",\"game_points\":" + std::to_string(gamePoints_);
  out += ",\"last_completed_level_number\":" + std::to_string(lastCompletedLevelNumber_);
  out += '}';
  return out;
}

JsonValue GameController::BackupSave() {
  JsonValue snapshot = JsonValue::Object();
  snapshot.Set("coins", coins_);
  snapshot.Set("storedHints", storedHints_);
  snapshot.Set("storedPicks", storedPicks_);
  snapshot.Set("storedMultiHints", storedMultiHints_);
  snapshot.Set("storedMultiPicks", storedMultiPicks_);
  snapshot.Set("game_points", gamePoints_);
  auto next = GetLevelData(nextPackIndex_, nextCategoryIndex_, nextLevelIndex_);
  int nextNumber = next ? next->GameLevelNumber : 0;
  if (!next)  // every level completed: the number after the last one
    for (const auto& pack : packInfos)
      for (const auto& category : pack.categoryInfos)
        if (!category.LevelDatas.empty()) nextNumber = category.LevelDatas.back()->GameLevelNumber + 1;
  snapshot.Set("nextLevelIndex", nextNumber);
  return snapshot;
}

namespace {

// Why a progress section cannot be taken as the player's, or "". Missing members read as zero,
// but a member of the wrong type would silently cost the player their coins or levels.
std::string ProgressTypeProblem(const JsonValue& section) {
  if (!section.IsObject()) return "is not an object";
  for (const char* key : {"coins", "storedHints", "storedPicks", "storedMultiHints", "storedMultiPicks", "game_points",
                          "last_completed_level_number"})
    if (section.Has(key) && !section[key].IsNumber()) return std::string("has a \"") + key + "\" that is not a number";
  if (section.Has("levels") && !section["levels"].IsArray()) return "has \"levels\" that is not a list";
  return "";
}

}  // namespace

bool GameController::LoadSave() {
  levelSaveDatas.Clear();
  auto prefetched = std::exchange(prefetched_, std::nullopt);
  std::string legacyName = settings_.saveFileName + ".json";
  // With the id "save" the older file would be the store's own file, which must not be deleted.
  bool legacyPossible = settings_.saveFileName != "save";
  if (!legacyPossible)
    Platform::Log::Error("[GameController] The save id must not be \"save\"; the older progress file is not read");
  if (legacyPossible && AppStorage::Exists(legacyName)) {
    auto text = AppStorage::ReadText(legacyName);
    if (text && ParseSaveText(*text)) {
      // The older file goes once its progress is safely in the store's file: deleting it now
      // would lose the progress if the app were killed before the next save.
      if (auto* store = Fernwick::SaveManager::Instance()) {
        auto handler = std::make_shared<Platform::HandlerId>(0);
        *handler = store->OnSaveWritten.Add([legacyName, handler, store] {
          AppStorage::Delete(legacyName);
          store->OnSaveWritten.Remove(*handler);
        });
      } else {
        AppStorage::Delete(legacyName);
      }
      return true;
    }
    Platform::Log::Error("[GameController] The older progress file " + legacyName +
                         " is not readable; it is left in place and ignored");
  }
  if (!Fernwick::SaveManager::Exists()) return false;
  auto* store = Fernwick::SaveManager::Instance();
  if (prefetched && prefetched->store == store && prefetched->saveId == SaveId()) {
    TakeSection(std::move(prefetched->section));
    return true;
  }
  // A veteran's section holds a record per level: read straight from its text when it is in the
  // writer's form; anything else goes through the store's checked parse.
  if (auto text = store->LoadSaveText(SaveId())) {
    if (auto section = ReadWriterForm(*text)) {
      TakeSection(std::move(*section));
      return true;
    }
  }
  auto section = store->LoadSave(*this);
  if (!section) return false;
  if (std::string problem = ProgressTypeProblem(*section); !problem.empty()) {
    // Zero balances read from the wrong types would cost a player everything: start as a new
    // player, with the file copied aside for a look.
    store->RejectSection(SaveId(), problem);
    return false;
  }
  ParseSaveData(*section);
  return true;
}

std::optional<GameController::WriterSection> GameController::ReadWriterForm(std::string_view text) {
  auto values = ReadSectionText(text);
  if (!values) return std::nullopt;
  WriterSection section;
  for (auto& record : values->levels) section.levels.StoreText(record.id, std::move(record.data), record.completed);
  values->levels.clear();
  section.values = std::move(*values);
  return section;
}

void GameController::TakeSection(WriterSection section) {
  TakeCounters(section.values);
  levelSaveDatas.Absorb(std::move(section.levels));
}

void GameController::TakeCounters(const SectionText& values) {
  gamePoints_ = values.gamePoints;
  coins_ = values.coins;
  storedHints_ = values.storedHints;
  storedPicks_ = values.storedPicks;
  storedMultiHints_ = values.storedMultiHints;
  storedMultiPicks_ = values.storedMultiPicks;
  lastCompletedLevelNumber_ = values.lastCompletedLevelNumber;
}

bool GameController::ParseSaveText(std::string_view text) {
  if (auto section = ReadWriterForm(text)) {
    TakeSection(std::move(*section));
    return true;
  }
  // Not in the writer's own form (an older file, or edited by hand): the full reader copes.
  auto json = JsonValue::Parse(text);
  if (!json) return false;
  if (std::string problem = ProgressTypeProblem(*json); !problem.empty()) {
    Platform::Log::Error("[GameController] The progress read " + problem + "; it is not used");
    return false;
  }
  ParseSaveData(*json);
  return true;
}

void GameController::ParseSaveData(const JsonValue& json) {
  SectionText values;
  values.gamePoints = json["game_points"].AsInt();
  values.coins = json["coins"].AsInt();
  values.storedHints = json["storedHints"].AsInt();
  values.storedPicks = json["storedPicks"].AsInt();
  values.storedMultiHints = json["storedMultiHints"].AsInt();
  values.storedMultiPicks = json["storedMultiPicks"].AsInt();
  values.lastCompletedLevelNumber = json["last_completed_level_number"].AsInt();
  TakeCounters(values);
  const auto& levels = Platform::NlohmannView(json["levels"]);
  if (!levels.is_array()) return;
  for (const auto& element : levels) {
    auto record = std::make_shared<LevelSaveData>(Platform::JsonValue());
    std::string id;
    if (element.is_object()) {
      if (auto it = element.find("id"); it != element.end() && it->is_string()) id = it->get<std::string>();
      if (auto it = element.find("data"); it != element.end()) ReadLevelRecord(*record, *it);
    }
    levelSaveDatas.Store(id, std::move(record));
  }
}

}  // namespace Tessary
