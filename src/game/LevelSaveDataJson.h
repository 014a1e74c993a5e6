#pragma once
// The level record's JSON form built and read on the library's own values, for the save
// section's hot paths (a veteran's save holds a record per level played). .cpp files only.
#include "game/LevelSaveData.h"
#include "platform/JsonNlohmann.h"

namespace Tessary {

Platform::OrderedJson LevelRecordJson(const LevelSaveData& record);
void ReadLevelRecord(LevelSaveData& record, const Platform::OrderedJson& json);
// Appends the record as the save writer's compact text (what LevelRecordJson would write).
void AppendLevelRecordText(std::string& out, const LevelSaveData& record);

}  // namespace Tessary
