// Game start-up with the offline definitions index beside the dictionary against without it
// (target: within 1.05x): a new player's game made headless, its first frame, the first level
// started (which looks the level's words up, offline) and ten more frames. The index is mapped
// on first use and read on demand, so its size should not show. Runs are paired and
// interleaved; the ratio is the median of the pairs' ratios.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TimesReporter.h"
#include "app/GameApp.h"
#include "app/GamePaths.h"
#include "game/GameController.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/WordDefinitionManager.h"

namespace {

double StartOnce(bool withIndex, std::size_t* cached) {
  auto dir = std::filesystem::temp_directory_path() / "quill-bench-definitions-startup";
  std::filesystem::remove_all(dir);
  auto t0 = std::chrono::steady_clock::now();
  std::string error;
  auto paths = Quill::ResolvePaths("", dir.string(), error);
  if (!paths) std::abort();
  Quill::AppSettings settings;
  settings.paths = *paths;
  settings.paths.dictionaryPath = QUILL_DICTIONARY;
  settings.paths.definitionsIndexPath = withIndex ? QUILL_GAME_DEFINITIONS_INDEX : "";
  // No server named: the game stays offline and answers from its index when it has one.
  settings.muted = true;
  {
    Quill::GameApp app(settings);
    app.scene().Tick(1.0f / 60);
    Tessary::GameController::Instance()->StartLevel(0, 0, 0);
    for (int i = 0; i < 10; ++i) app.scene().Tick(1.0f / 60);
    *cached = WordDefinitionManager::instance ? WordDefinitionManager::instance->cachedData.size() : 0;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::filesystem::remove_all(dir);
  return seconds;
}

}  // namespace

int main() {
  Platform::Log::SetEcho(false);
  constexpr int kPairs = 11;
  std::vector<double> with, without, ratios;
  std::size_t cachedWith = 0, cachedWithout = 0;
  StartOnce(true, &cachedWith);  // warm the page cache for both sides alike
  for (int i = 0; i < kPairs; ++i) {
    without.push_back(StartOnce(false, &cachedWithout));
    with.push_back(StartOnce(true, &cachedWith));
    ratios.push_back(with.back() / without.back());
  }
  std::printf("start-up without the offline index: %.1f ms (median of %d; %zu definitions cached)\n",
              Median(without) * 1e3, kPairs, cachedWithout);
  std::printf("start-up with the offline index:    %.1f ms (median of %d; %zu definitions cached)\n",
              Median(with) * 1e3, kPairs, cachedWith);
  std::printf("ratio with / without:               %.3fx (target: within 1.05x)\n", Median(ratios));
  return 0;
}
