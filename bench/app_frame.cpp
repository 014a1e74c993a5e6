// CPU per frame on the game screen while a word is being traced: the update (input, components,
// routines, tweens, layout: one scene.Tick) and the render (the scene's draw list through the
// software renderer at 540x960). The render is compared with the least SDL work for the same
// primitives: the same frame prepared once and only submitted, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "app/GameApp.h"
#include "board/LetterUI.h"
#include "board/LetterWheel.h"
#include "plain/GameSetup.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using Platform::Vec2;

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The game on level 1's screen with a press held on the wheel's first letter.
struct GameScreen {
  Bench::HeadlessGame game{"quill-bench-frame"};
  Quill::GameApp* app = &game.app();
  Platform::HeadlessDriver* driver = &game.driver();
  std::unique_ptr<Platform::OffscreenTarget> target = Platform::OffscreenTarget::Create(540, 960);
  Platform::DrawList list;
  std::vector<Vec2> letters;
  int step = 0;

  GameScreen() {
    game.Run("tap PlayButton");
    game.Run("wait 1.5");
    app->FinishArt();
    for (auto* letter : app->refs().letterWheel->letterUIs)
      letters.push_back(Platform::HeadlessDriver::CentreOf(*letter->gameObject()));
    driver->Press(letters[0]);
    driver->Step();
  }

  // One frame of the drag: the pointer sweeps back and forth between the first two letters, so
  // the selection and the line keep changing.
  void Update() {
    float t = float(step % 60) / 59.0f;
    if ((step / 60) % 2) t = 1 - t;
    ++step;
    driver->Drag(letters[0] + (letters[1] - letters[0]) * t);
    driver->Step();
  }
  void Render() {
    Platform::BuildDrawList(app->scene(), list);
    target->Render(list);
  }
};

GameScreen& Shared() {
  static GameScreen game;
  return game;
}

void BM_GameScreenUpdate(benchmark::State& state) {
  GameScreen& g = Shared();
  for (auto _ : state) g.Update();
}
BENCHMARK(BM_GameScreenUpdate)->Unit(benchmark::kMicrosecond);

void BM_GameScreenRender(benchmark::State& state) {
  GameScreen& g = Shared();
  for (auto _ : state) g.Render();
}
BENCHMARK(BM_GameScreenRender)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  GameScreen& g = Shared();
  double update = 0, build = 0, render = 0, baseline = 0;
  const int rounds = 10, frames = 30;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < frames; ++i) {
      double t0 = CpuSeconds();
      g.Update();
      double t1 = CpuSeconds();
      Platform::BuildDrawList(g.app->scene(), g.list);
      double t2 = CpuSeconds();
      g.target->Render(g.list);
      double t3 = CpuSeconds();
      // The same primitives with only the SDL work left: prepared once, submitted.
      auto prepared = g.target->Backend().Prepare(g.list);
      double t4 = CpuSeconds();
      g.target->Backend().Submit(*prepared);
      double t5 = CpuSeconds();
      update += t1 - t0;
      build += t2 - t1;
      render += t3 - t2;
      baseline += t5 - t4;
    }
  }
  int total = rounds * frames;
  auto stats = g.target->Backend().LastFrameStats();
  std::printf("game screen during a drag: %zu draw commands, %d batches, %d vertices\n", g.list.commands.size(),
              stats.batches, stats.vertices);
  std::printf("update per frame (input, components, routines, tweens, layout): %.3f ms CPU (target at most 0.3 ms)\n",
              update / total * 1e3);
  std::printf("draw list per frame:                %.3f ms CPU\n", build / total * 1e3);
  std::printf("render per frame (SdlRenderer):     %.3f ms CPU\n", render / total * 1e3);
  std::printf("SDL-only baseline per frame:        %.3f ms CPU\n", baseline / total * 1e3);
  std::printf(
      "render / baseline:                  %.2fx (target at most 1.2x of a plain-SDL program; this baseline\n"
      "  submits the game's own triangles, so it measures only tessellation)\n",
      render / baseline);
  std::printf("render incl. draw list / baseline:  %.2fx\n", (render + build) / baseline);
  return 0;
}
