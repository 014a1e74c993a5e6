// Start-up of the controller for a new player and for one who completed 1,104 levels (reading
// the shipped catalogue, then the creation step), and the save of that veteran (1,104 records).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "TimesReporter.h"
#include "game/CatalogueFile.h"
#include "game/GameController.h"
#include "platform/AppStorage.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/SaveFileWriter.h"
#include "shell/SaveManager.h"

namespace {

constexpr int kVeteranLevels = 1104;

const std::vector<Tessary::PackInfo>& Catalogue() {
  static auto packs = Tessary::ReadCatalogue(std::string(QUILL_SOURCE_DIR) + "/content/catalogue.json").value();
  return packs;
}

std::string DataDir() {
  static std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()) || !Platform::AppStorage::SetDataDirectory(pattern)) {
      std::fprintf(stderr, "could not make the data directory %s\n", pattern.c_str());
      std::exit(1);
    }
    return pattern;
  }();
  return dir;
}

// A bench input that cannot be written would measure nothing.
void MustWrite(std::string_view name, std::string_view text) {
  if (Platform::AppStorage::WriteText(name, text)) return;
  std::fprintf(stderr, "could not write %.*s\n", static_cast<int>(name.size()), name.data());
  std::exit(1);
}

// A save file for a player who completed the first `completed` levels.
std::string VeteranSave(int completed) {
  Platform::Scene scene;
  auto* object = scene.CreateRoot("game");
  object->SetActive(false);
  auto* gc = object->AddComponent<Tessary::GameController>();
  gc->ChangeSettings([](auto& s) { s.saveFileName = "progress"; });
  gc->packInfos = Catalogue();
  object->SetActive(true);
  int n = 0;
  for (auto& pack : gc->packInfos)
    for (auto& category : pack.categoryInfos)
      for (int k = 0; k < int(category.LevelDatas.size()) && n < completed; ++k, ++n) {
        gc->StartLevel(pack, category, k);
        gc->GetLevelSaveData(category.LevelDatas[k]->Id())->completed = true;
      }
  gc->SetLastCompletedLevelNumber(completed);
  Platform::JsonValue envelope = Platform::JsonValue::Object();
  envelope.Set("progress", gc->Save());
  return Fernwick::ConvertToJsonString(envelope).value();
}

// One start-up of the controller over the shipped catalogue with `save` as the store's file, in
// milliseconds: what the app does at start (read the catalogue's files, then the creation step:
// catalogue numbers, save section, next level).
double TimedStartUp(const std::string& save) {
  MustWrite("save.json", save);
  auto scene = std::make_unique<Platform::Scene>();
  scene->CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
  auto* object = scene->CreateRoot("game");
  object->SetActive(false);
  auto* gc = object->AddComponent<Tessary::GameController>();
  gc->ChangeSettings([](auto& s) { s.saveFileName = "progress"; });
  auto start = std::chrono::steady_clock::now();
  gc->LoadCatalogue(std::string(QUILL_SOURCE_DIR) + "/content/catalogue.json");
  object->SetActive(true);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  benchmark::DoNotOptimize(gc->NextLevelIndex());
  return ms;
}

struct StartUpFigures {
  double newPlayer = 0, veteran = 0, ratio = 0;
  size_t pairs = 0;
} g_startUp;

// The new player and the veteran are started in turns (the order alternating), so both meet the
// same machine: a slow patch of the host slows a pair, not one side. The ratio is the median of
// the pairs' ratios.
void StartUp(benchmark::State& state) {
  DataDir();
  Platform::Log::SetEcho(false);
  const std::string veteranSave = VeteranSave(kVeteranLevels);
  std::vector<double> fresh, veteran, ratios;
  bool veteranFirst = false;
  for (auto _ : state) {
    double a = 0, b = 0;
    if (veteranFirst) {
      b = TimedStartUp(veteranSave);
      a = TimedStartUp("{}");
    } else {
      a = TimedStartUp("{}");
      b = TimedStartUp(veteranSave);
    }
    veteranFirst = !veteranFirst;
    fresh.push_back(a);
    veteran.push_back(b);
    ratios.push_back(b / a);
    state.SetIterationTime((a + b) / 1000.0);
  }
  g_startUp = {Median(fresh), Median(veteran), Median(ratios), ratios.size()};
  state.counters["new_ms"] = g_startUp.newPlayer;
  state.counters["veteran_ms"] = g_startUp.veteran;
  state.counters["ratio"] = g_startUp.ratio;
}

// A running game of a player who completed every level, with its save store.
struct VeteranGame {
  Platform::Scene scene;
  Fernwick::SaveManager* store = nullptr;
  Tessary::GameController* gc = nullptr;
  VeteranGame() {
    MustWrite("save.json", VeteranSave(kVeteranLevels));
    store = scene.CreateRoot("store")->AddComponent<Fernwick::SaveManager>();
    auto* object = scene.CreateRoot("game");
    object->SetActive(false);
    gc = object->AddComponent<Tessary::GameController>();
    gc->ChangeSettings([](auto& s) { s.saveFileName = "progress"; });
    gc->packInfos = Catalogue();
    object->SetActive(true);
  }
};

void WriteVeteranSave(benchmark::State& state) {
  DataDir();
  Platform::Log::SetEcho(false);
  VeteranGame game;
  auto* store = game.store;
  auto* gc = game.gc;
  size_t bytes = 0;
  for (auto _ : state) bytes = store->Save().size();
  state.counters["records"] = double(gc->levelSaveDatas.Size());
  state.counters["bytes"] = double(bytes);
}

// The parts of one save: building the section, turning it into text, writing the file.
void SaveParts(benchmark::State& state) {
  DataDir();
  Platform::Log::SetEcho(false);
  VeteranGame game;
  auto* gc = game.gc;
  std::string text = Fernwick::ConvertToJsonString(gc->Save()).value();
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        benchmark::DoNotOptimize(gc->Save());
        break;
      case 1:
        benchmark::DoNotOptimize(gc->SaveText());
        break;
      case 2:
        benchmark::DoNotOptimize(Platform::AppStorage::WriteText("probe.json", text));
        break;
    }
  }
}

BENCHMARK(SaveParts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteVeteranSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& ms = reporter.ms;
  if (g_startUp.pairs)
    std::printf(
        "start-up: new player %.2f ms, 1,104 levels completed %.2f ms (medians of %zu interleaved pairs), "
        "ratio %.2fx (target at most 1.1x)\n",
        g_startUp.newPlayer, g_startUp.veteran, g_startUp.pairs, g_startUp.ratio);
  if (ms.count("WriteVeteranSave"))
    std::printf("save with 1,104 level records: %.2f ms (target at most 10 ms)\n", ms["WriteVeteranSave"]);
  std::filesystem::remove_all(DataDir());
}
