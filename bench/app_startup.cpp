// Start-up to the first presented frame (a new player: the catalogue, the art, the sound bank,
// the whole scene, one frame drawn into the window), started as the game starts (the game built
// while the window opens), against a baseline program that only initialises SDL, opens the
// window and loads the font. Run with SDL_VIDEODRIVER=offscreen on a
// machine without a display. Each side runs several times, interleaved, in this process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "TimesReporter.h"
#include "app/GameApp.h"
#include "app/GamePaths.h"
#include "app/RunGame.h"
#include "app/Theme.h"
#include "platform/DrawList.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/TtfTextMetrics.h"
#include "platform/sdl/Window.h"

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string FreshDir() {
  auto dir = std::filesystem::temp_directory_path() / "quill-bench-startup";
  std::filesystem::remove_all(dir);
  return dir.string();
}

double Baseline() {
  double t0 = Now();
  Platform::VideoSession video;
  auto window = Platform::Window::Open();
  Platform::FontSession fonts;
  Platform::TtfTextMetrics metrics;
  metrics.MeasureWidth("LEVEL 1", 80, "", true);  // opens the font
  Platform::DrawList empty;
  window->Present(empty);
  return Now() - t0;
}

double GameStart() {
  std::string dataDir = FreshDir();
  double t0 = Now();
  std::string error;
  auto paths = Quill::ResolvePaths(QUILL_CONTENT_DIR, dataDir, error);
  if (!paths) std::abort();
  Quill::AppSettings settings;
  settings.paths = *paths;
  settings.paths.dictionaryPath = QUILL_DICTIONARY;
  Quill::WindowedGame game = Quill::StartWindowed(settings, {});
  if (!game.window) std::abort();
  Quill::GameApp& app = *game.app;
  auto& window = game.window;
  double tApp = Now();
  app.scene().Tick(1.0f / 60);
  double tTick = Now();
  Platform::DrawList list;
  Platform::BuildDrawList(app.scene(), list);
  list.clearColor = Quill::Theme::kClear;
  double tList = Now();
  window->Present(list);
  double t1 = Now();
  if (std::getenv("QUILL_BENCH_DETAIL")) {
    double t2 = Now();
    window->Present(list);
    double t3 = Now();
    std::printf(
        "window and game %.1f ms, first tick %.1f ms, first draw list %.1f ms, first present %.1f ms (the same frame "
        "again: %.1f ms)\n",
        (tApp - t0) * 1e3, (tTick - tApp) * 1e3, (tList - tTick) * 1e3, (t1 - tList) * 1e3, (t3 - t2) * 1e3);
  }
  return t1 - t0;
}

void BM_Baseline(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Baseline());
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GameStart(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(GameStart());
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Pairs of one baseline and one game start, so a slow patch of a shared host slows a pair
  // rather than one side; the ratio is the median of the pairs' ratios.
  constexpr int kPairs = 15;
  std::vector<double> base, game, ratios;
  for (int i = 0; i < kPairs; ++i) {
    base.push_back(Baseline());
    game.push_back(GameStart());
    ratios.push_back(game.back() / base.back());
  }
  std::printf("baseline (SDL, window, font) to first frame: %.1f ms (median of %d)\n", Median(base) * 1e3, kPairs);
  std::printf("game to first presented frame:               %.1f ms (median of %d)\n", Median(game) * 1e3, kPairs);
  std::printf("ratio game / baseline:                       %.2fx (median of %d pairs; target: at most 1.5x)\n",
              Median(ratios), kPairs);
  std::filesystem::remove_all(FreshDir());
  return 0;
}
