// The state line automation reads: where the player is, what they hold and the level on the
// board.
#include "app/GameApp.h"
#include "game/GameController.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "services/DailyManager.h"
#include "services/NetworkClient.h"
#include "services/WordDefinitionManager.h"
#include "shell/PopupManager.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"

namespace Quill {

using Platform::JsonValue;

namespace {

// An empty list gives an empty array, not null, so a reader can loop over it without a check.
JsonValue Strings(const std::vector<std::string>& items) {
  JsonValue array = JsonValue::Array();
  for (const auto& s : items) array.Append(JsonValue(s));
  return array;
}

}  // namespace

// Builds the object section by section and tolerates absent managers. The sound, online and
// definition sections are left out when they do not apply, while screen, popups and daily are
// present in every result, so a reader must test for the optional keys.
std::string GameApp::StateJson() const {
  JsonValue state = JsonValue::Object();
  auto* screens = refs_.screenManager;
  state.Set("screen", JsonValue(screens ? screens->CurrentScreenId() : std::string()));

  std::vector<std::string> popups;
  if (auto* manager = refs_.popupManager)
    for (auto* popup : manager->activePopups)
      for (const auto& info : manager->popupInfos)
        if (info.popup == popup) {
          // Active popups are held as pointers, so the id comes from the matching info entry. One
          // with no entry is not reported, and the break keeps each from being named twice.
          popups.push_back(info.popupId);
          break;
        }
  state.Set("popups", Strings(popups));

  if (auto* sound = refs_.soundManager) {
    JsonValue switches = JsonValue::Object();
    switches.Set("music", JsonValue(sound->IsMusicOn()));
    switches.Set("effects", JsonValue(sound->IsSoundEffectsOn()));
    state.Set("sound", switches);
  }

  JsonValue daily = JsonValue::Object();
  daily.Set("nextDaily", JsonValue(Platform::KeyValueStore::Instance().GetInt(DailyManager::kNextDailyKey, 0)));
  // False both when there is no daily manager and when it has no invitation pending.
  daily.Set("invited", JsonValue(DailyManager::instance && DailyManager::instance->tryReceiveDaily));
  state.Set("daily", daily);
  if (auto* network = NetworkClient::instance) {
    JsonValue online = JsonValue::Object();
    online.Set("live", JsonValue(network->LiveState()));
    online.Set("deviceId", JsonValue(network->deviceId));
    state.Set("online", online);
  }

  // While a definition shows: its word(s) and the text.
  if (auto* definitions = refs_.definitions;
      definitions && refs_.popupManager && refs_.popupManager->IsPopupActive(WordDefinitionManager::kPopupId)) {
    JsonValue shown = JsonValue::Object();
    shown.Set("words", Strings(definitions->loadedWords));
    shown.Set("text", JsonValue(definitions->ShownText()));
    state.Set("definition", shown);
  }

  auto* gc = refs_.gameController;
  // Without a game controller the result ends here, with no coins, hints, next or level keys at
  // all.
  if (!gc) return state.Dump();
  state.Set("coins", JsonValue(gc->Coins()));
  state.Set("storedHints", JsonValue(gc->StoredHints()));
  state.Set("storedPicks", JsonValue(gc->StoredPicks()));
  state.Set("storedMultiHints", JsonValue(gc->StoredMultiHints()));
  state.Set("storedMultiPicks", JsonValue(gc->StoredMultiPicks()));
  state.Set("points", JsonValue(gc->GamePoints()));
  state.Set("lastCompleted", JsonValue(gc->LastCompletedLevelNumber()));

  JsonValue next = JsonValue::Object();
  next.Set("pack", JsonValue(gc->NextPackIndex()));
  next.Set("category", JsonValue(gc->NextCategoryIndex()));
  next.Set("level", JsonValue(gc->NextLevelIndex()));
  auto nextLevel = gc->GetLevelData(gc->NextPackIndex(), gc->NextCategoryIndex(), gc->NextLevelIndex());
  // Number 0 means no level was found at the next position; the three indexes above are still
  // reported as the controller gave them.
  next.Set("number", JsonValue(nextLevel ? nextLevel->GameLevelNumber : 0));
  state.Set("next", next);

  const auto& active = gc->CurrentActiveLevel();
  if (!active || !active->levelData) {
    // An explicit null says that the game is running with no level on the board, unlike a missing
    // key, which means there is no controller.
    state.Set("level", JsonValue());
    return state.Dump();
  }
  JsonValue level = JsonValue::Object();
  const auto& data = *active->levelData;
  level.Set("id", JsonValue(data.Id()));
  level.Set("number", JsonValue(data.GameLevelNumber));
  level.Set("letters", JsonValue(data.Letters()));
  std::vector<std::string> words;
  for (const auto& w : data.Words()) words.push_back(w.Word);
  level.Set("words", Strings(words));
  // A level can be active without save data. It then reads as freshly started: nothing found here
  // and completed false below.
  level.Set("found", Strings(active->levelSaveData ? active->levelSaveData->foundWords : std::vector<std::string>{}));
  level.Set("completed", JsonValue(active->levelSaveData && active->levelSaveData->completed));
  state.Set("level", level);
  return state.Dump();
}

}  // namespace Quill
