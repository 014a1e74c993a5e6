// The progress section of the save file, the backup snapshot and the legacy progress file.
#include "game/GameController.h"
#include "game/LevelSaveDataJson.h"
#include "platform/AppStorage.h"
#include "platform/Log.h"
#include "shell/SaveFileWriter.h"
#include "shell/SaveManager.h"

namespace Tessary {

using Platform::AppStorage;
using Platform::JsonValue;

std::string GameController::SaveFilePath() const { return AppStorage::DataDirectory() + "/" + saveFileName + ".json"; }

JsonValue GameController::Save() {
  // Built on the library's values directly: a veteran's section holds a record per level.
  Platform::OrderedJson section = Platform::OrderedJson::object();
  Platform::OrderedJson levels = Platform::OrderedJson::array();
  for (const auto& [id, data] : levelSaveDatas) {
    Platform::OrderedJson entry = Platform::OrderedJson::object();
    entry["id"] = id;
    entry["data"] = LevelRecordJson(*data);
    levels.push_back(std::move(entry));
  }
  section["levels"] = std::move(levels);
  section["coins"] = coins_;
  section["storedHints"] = storedHints_;
  section["storedPicks"] = storedPicks_;
  section["storedMultiHints"] = storedMultiHints_;
  section["storedMultiPicks"] = storedMultiPicks_;
  section["game_points"] = gamePoints_;
  section["last_completed_level_number"] = lastCompletedLevelNumber_;
  return Platform::FromNlohmann(std::move(section));
}

namespace {

void AppendRecordText(std::string& out, const LevelSaveData& record) {
  out += "{\"found_words\":[";
  for (size_t i = 0; i < record.foundWords.size(); ++i) {
    if (i) out += ',';
    Fernwick::AppendJsonString(out, record.foundWords[i]);
  }
  out += "],\"hint_indices\":[";
  bool first = true;
  for (const auto& [key, flags] : record.hintIndicesUsed) {
    if (!first) out += ',';
    first = false;
    out += "{\"key\":";
    Fernwick::AppendJsonString(out, key);
    out += ",\"value\":[";
    for (size_t i = 0; i < flags.size(); ++i) {
      if (i) out += ',';
      out += flags[i] ? "true" : "false";
    }
    out += "]}";
  }
  out += "],\"character_grid\":[";
  for (size_t r = 0; r < record.characterGrid.size(); ++r) {
    if (r) out += ',';
    out += '[';
    const auto& row = record.characterGrid[r];
    for (size_t c = 0; c < row.size(); ++c) {
      if (c) out += ',';
      out += std::to_string(int(static_cast<unsigned char>(row[c])));
    }
    out += ']';
  }
  out += "],\"completed\":";
  out += record.completed ? "true" : "false";
  out += ",\"extra_words\":";
  out += std::to_string(record.extraWords);
  out += '}';
}

}  // namespace

std::optional<std::string> GameController::SaveText(std::string*) {
  std::string out;
  out.reserve(256 + levelSaveDatas.size() * 640);
  out += "{\"levels\":[";
  for (size_t i = 0; i < levelSaveDatas.size(); ++i) {
    if (i) out += ',';
    out += "{\"id\":";
    Fernwick::AppendJsonString(out, levelSaveDatas[i].first);
    out += ",\"data\":";
    AppendRecordText(out, *levelSaveDatas[i].second);
    out += '}';
  }
  out += "],\"coins\":" + std::to_string(coins_);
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

bool GameController::LoadSave() {
  levelSaveDatas.clear();
  levelSaveIndex_.clear();
  std::string legacyName = saveFileName + ".json";
  // With the id "save" the older file would be the store's own file, which must not be deleted.
  bool legacyPossible = saveFileName != "save";
  if (!legacyPossible)
    Platform::Log::Error("[GameController] The save id must not be \"save\"; the older progress file is not read");
  if (legacyPossible && AppStorage::Exists(legacyName)) {
    auto text = AppStorage::ReadText(legacyName);
    auto json = text ? JsonValue::Parse(*text) : std::nullopt;
    if (json && json->IsObject()) {
      ParseSaveData(*json);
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
  auto section = Fernwick::SaveManager::Instance()->LoadSave(*this);
  if (!section) return false;
  ParseSaveData(*section);
  return true;
}

void GameController::ParseSaveData(const JsonValue& json) {
  gamePoints_ = json["game_points"].AsInt();
  coins_ = json["coins"].AsInt();
  storedHints_ = json["storedHints"].AsInt();
  storedPicks_ = json["storedPicks"].AsInt();
  storedMultiHints_ = json["storedMultiHints"].AsInt();
  storedMultiPicks_ = json["storedMultiPicks"].AsInt();
  lastCompletedLevelNumber_ = json["last_completed_level_number"].AsInt();
  const auto& levels = Platform::NlohmannView(json["levels"]);
  if (!levels.is_array()) return;
  for (const auto& element : levels) {
    auto record = std::make_shared<LevelSaveData>(Platform::JsonValue());
    std::string id;
    if (element.is_object()) {
      if (auto it = element.find("id"); it != element.end() && it->is_string()) id = it->get<std::string>();
      if (auto it = element.find("data"); it != element.end()) ReadLevelRecord(*record, *it);
    }
    StoreLevelSaveData(id, std::move(record));
  }
}

}  // namespace Tessary
