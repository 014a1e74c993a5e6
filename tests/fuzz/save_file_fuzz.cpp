// Feeds arbitrary bytes to the save store as the whole save file, with the owners of its
// sections the game registers (sound switches and the progress section), over a small
// catalogue whose level ids the progress records name. Every record is decoded, and the file
// the store then writes must load again to the same document: what one run wrote, the next reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "game/GameController.h"
#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/SaveManager.h"
#include "shell/SoundManager.h"

namespace {

std::vector<Tessary::PackInfo> Catalogue() {
  Tessary::CategoryInfo category;
  category.displayName = "One";
  for (const char* id : {"Quillmere_1", "Quillmere_2"})
    category.levelFiles.emplace_back(std::string(R"({"id":")") + id +
                                     R"(","type":0,"letters":"OPTS","rowCount":2,"colCount":3,"words":[)"
                                     R"({"word":"TOP","awardCoins":false,"vertical":false,"rowIndex":0,)"
                                     R"("colIndex":0,"coinIndices":[]}]})");
  Tessary::PackInfo pack;
  pack.packName = "Pack";
  pack.categoryInfos.push_back(std::move(category));
  return {pack};
}

// Loads the save file in the data directory as the game does at start-up, decodes every level
// record and answers the file the store writes next.
std::string LoadAndSave(const std::string& folder) {
  Platform::Scene scene;
  scene.MakeCurrent();
  Platform::KeyValueStore::ResetInstance();
  auto* services = scene.CreateRoot("services");
  services->SetActive(false);
  auto* store = services->AddComponent<Fernwick::SaveManager>();
  services->AddComponent<Fernwick::SoundManager>();
  services->SetActive(true);
  auto* controllerObject = scene.CreateRoot("game");
  controllerObject->SetActive(false);
  auto* controller = controllerObject->AddComponent<Tessary::GameController>();
  controller->ChangeSettings([&folder](auto& s) {
    s.saveFileName = "progress";
    s.wordFile = folder + "/words.txt";
    s.blockedWordsFile = folder + "/blocked.txt";
  });
  controller->packInfos = Catalogue();
  controllerObject->SetActive(true);
  controller->FinishLoadingWords();
  for (std::size_t i = 0; i < controller->levelSaveDatas.Size(); ++i)
    (void)controller->GetLevelSaveData(controller->levelSaveDatas.IdAt(i));
  return store->Save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  const std::string& folder = QuillFuzz::ScratchFolder();
  static const bool ready = [&folder] {
    QuillFuzz::WriteScratchFile("words.txt", "top\nopt\npot\nstop\n");
    QuillFuzz::WriteScratchFile("blocked.txt", "");
    return Platform::AppStorage::SetDataDirectory(folder + "/data");
  }();
  if (!ready) std::abort();
  // Each input starts from an empty data directory: no file kept aside by an earlier one.
  std::error_code error;
  std::filesystem::remove_all(folder + "/data", error);
  std::filesystem::create_directories(folder + "/data", error);
  QuillFuzz::WriteScratchFile("data/" + std::string(Fernwick::SaveManager::kFileName),
                              std::string_view(reinterpret_cast<const char*>(data), size));
  std::string written = LoadAndSave(folder);
  if (written.empty()) return 0;
  // What the store writes is JSON, and the next run writes the same document back (sections no
  // owner claims keep their text while the file splits cleanly, so only the layout may change).
  auto first = Platform::JsonValue::Parse(written);
  if (!first) std::abort();
  auto second = Platform::JsonValue::Parse(LoadAndSave(folder));
  if (!second || !(*second == *first)) std::abort();
  return 0;
}
