/*
 * Fills a word from its JSON object and, for grid levels, derives the end cell from the start,
 * direction and length.
 */
#include "game/WordData.h"

#include "platform/Json.h"

namespace Tessary {

WordData::WordData(const Platform::JsonValue& json, LevelDataType levelType) {
  Word = json["word"].AsString();
  AwardCoins = json["awardCoins"].AsBool();
  if (levelType != LevelDataType::Grid) return;
  IsVerticalOnBoard = json["vertical"].AsBool();
  BoardRowStartIndex = json["rowIndex"].AsInt();
  BoardColStartIndex = json["colIndex"].AsInt();
  // The end is inclusive: five letters from column 2 end at column 6, and an empty word ends where
  // it starts.
  int last = Length() > 0 ? Length() - 1 : 0;
  BoardRowEndIndex = IsVerticalOnBoard ? BoardRowStartIndex + last : BoardRowStartIndex;
  BoardColEndIndex = IsVerticalOnBoard ? BoardColStartIndex : BoardColStartIndex + last;
  CoinIndices.emplace();
  for (const auto& index : json["coinIndices"].AsArray()) CoinIndices->push_back(index.AsInt());
}

}  // namespace Tessary
