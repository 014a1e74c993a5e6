#pragma once
// A small game scene for the core's tests: the save store, popups, screens, sound, the coin
// display and a GameController over a catalogue written here, with a tiny dictionary.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../platform/services_TempDataDir.h"
#include "game/CoinController.h"
#include "game/ExtraWords.h"
#include "game/GameController.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/Analytics.h"
#include "shell/ExtraWordsPopup.h"
#include "shell/PopupManager.h"
#include "shell/SaveManager.h"
#include "shell/Screen.h"
#include "shell/ScreenManager.h"
#include "shell/SoundManager.h"

namespace QuillTest {

// A grid word for a level file: {"word", vertical, row, col}.
struct GridWord {
  std::string word;
  bool vertical;
  int row, col;
};

inline std::string GridLevel(const std::string& id, const std::string& letters, int rows, int cols,
                             const std::vector<GridWord>& words) {
  std::string json = "{\"id\":\"" + id + "\",\"type\":0,\"letters\":\"" + letters +
                     "\",\"rowCount\":" + std::to_string(rows) + ",\"colCount\":" + std::to_string(cols) +
                     ",\"words\":[";
  for (size_t i = 0; i < words.size(); ++i) {
    const auto& w = words[i];
    json += std::string(i ? "," : "") + "{\"word\":\"" + w.word +
            "\",\"awardCoins\":false,\"vertical\":" + (w.vertical ? "true" : "false") +
            ",\"rowIndex\":" + std::to_string(w.row) + ",\"colIndex\":" + std::to_string(w.col) +
            ",\"coinIndices\":[]}";
  }
  return json + "]}";
}

inline std::string ListLevel(const std::string& id, const std::string& letters, const std::vector<std::string>& words) {
  std::string json = "{\"id\":\"" + id + "\",\"type\":1,\"letters\":\"" + letters + "\",\"words\":[";
  for (size_t i = 0; i < words.size(); ++i)
    json += std::string(i ? "," : "") + "{\"word\":\"" + words[i] + "\",\"awardCoins\":false}";
  return json + "]}";
}

// TO runs down column 0; TOP and OPT run along rows 0 and 1, so OPT after TOP completes TO.
inline std::string CrossingLevel(const std::string& id) {
  return GridLevel(id, "OPTS", 2, 3, {{"TOP", false, 0, 0}, {"OPT", false, 1, 0}, {"TO", true, 0, 0}});
}

// Catalogue: "Alpha" (categories of 3 and 2 levels), "Beta" (one of 4), then the daily pack
// (no name, one category of 40 levels). Level ids are "L<game number>".
inline std::vector<Tessary::PackInfo> FixtureCatalogue() {
  using Tessary::CategoryInfo;
  using Tessary::PackInfo;
  int number = 0;
  auto category = [&](const std::string& name, int coins, int count) {
    CategoryInfo c;
    c.displayName = name;
    c.coinsAwarded = coins;
    for (int k = 0; k < count; ++k) {
      std::string id = "L" + std::to_string(++number);
      // Level 2 is a list level; the others the crossing grid.
      c.levelFiles.push_back(number == 2 ? ListLevel(id, "TOPS", {"TOP", "POT", "SPOT"}) : CrossingLevel(id));
    }
    return c;
  };
  PackInfo alpha;
  alpha.packName = "Alpha";
  alpha.categoryInfos = {category("A1", 25, 3), category("A2", 30, 2)};
  PackInfo beta;
  beta.packName = "Beta";
  beta.categoryInfos = {category("B1", 40, 4)};
  PackInfo daily;
  daily.categoryInfos = {category("Daily", 0, 40)};
  return {alpha, beta, daily};
}

// Stands in for the level complete popup: remembers what it was opened with.
class RecordingPopup : public Fernwick::Popup {
 public:
  std::optional<Fernwick::PopupData> shownData;
  void OnShowing(const std::optional<Fernwick::PopupData>& inData) override { shownData = inData; }
};

class GameScene {
 public:
  explicit GameScene(const TempDataDir& dir, std::vector<Tessary::PackInfo> packs = FixtureCatalogue()) {
    scene.MakeCurrent();
    Platform::KeyValueStore::ResetInstance();
    std::ofstream(dir.PathOf("words.txt")) << "top\npot\nopt\nstop\npost\nspot\ntops\nhell\nto\nso\n";
    std::ofstream(dir.PathOf("blocked.txt")) << "hell\n";
    auto* services = scene.CreateRoot("services");
    saveManager = services->AddComponent<Fernwick::SaveManager>();
    sound = services->AddComponent<Fernwick::SoundManager>();
    services->SetActive(false);
    screens = services->AddComponent<Fernwick::ScreenManager>();
    for (const char* id : {"main", "pack", "level", "game"}) {
      auto* screen = scene.CreateObject(id)->AddComponent<Fernwick::Screen>();
      screen->id = id;
      screens->screens.push_back(screen);
    }
    services->SetActive(true);
    auto* popupObject = scene.CreateObject("level_complete");
    levelComplete = popupObject->AddComponent<RecordingPopup>();
    popupObject->SetActive(false);
    auto* managerObject = scene.CreateObject("popups");
    managerObject->SetActive(false);
    popups = managerObject->AddComponent<Fernwick::PopupManager>();
    popups->popupInfos.push_back({"level_complete", levelComplete});
    managerObject->SetActive(true);
    coinController = scene.CreateObject("coins")->AddComponent<Tessary::CoinController>();
    extraWordsObject = scene.CreateObject("extraWords");
    extraWords = extraWordsObject->AddComponent<Tessary::ExtraWords>();

    controllerObject = scene.CreateRoot("game");
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<Tessary::GameController>();
    controller->ChangeSettings([&dir](auto& s) {
      s.saveFileName = "progress";
      s.wordFile = dir.PathOf("words.txt");
      s.blockedWordsFile = dir.PathOf("blocked.txt");
    });
    controller->extraWords = extraWords;
    controller->packInfos = std::move(packs);
  }

  // Creates the controller (start-up) and runs frames until the dictionary is in.
  Tessary::GameController& Start() {
    controllerObject->SetActive(true);
    for (int i = 0; i < 2000 && !controller->allWords; ++i) {
      scene.Tick(1 / 60.f);
      if (!controller->allWords) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return *controller;
  }

  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.f) scene.Tick(1 / 60.f);
  }

  // Submits each word, then lets the completion sequence open its popup.
  void Submit(std::initializer_list<std::string> words) {
    for (const auto& w : words) controller->OnWordSelected(w);
  }

  Platform::Scene scene;
  Fernwick::SaveManager* saveManager;
  Fernwick::SoundManager* sound;
  Fernwick::ScreenManager* screens;
  Fernwick::PopupManager* popups;
  RecordingPopup* levelComplete;
  Tessary::CoinController* coinController;
  Platform::GameObject* extraWordsObject;
  Tessary::ExtraWords* extraWords;
  Platform::GameObject* controllerObject;
  Tessary::GameController* controller;
};

// The most recent analytics event of that name.
inline const AnalyticsEvent* LastEvent(const std::string& name) {
  const auto& history = Analytics::History();
  for (auto it = history.rbegin(); it != history.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

inline std::string LastVerdict() {
  auto* e = LastEvent("wordSelected");
  return e ? std::get<std::string>(*e->Find("searchResult")) : "";
}

}  // namespace QuillTest
