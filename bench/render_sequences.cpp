// Frame by frame on the software renderer at 540x960: every frame of the level-complete
// celebration and of the switch from the game screen back to the pack list (update, draw list and
// render together, as the window's loop does them), each against the 16.7 ms a 60 Hz frame has,
// and each still screen's frame on the way (bench_render_frame compares those with plain SDL).
//   QUILL_BENCH_PNG_DIR=DIR  also writes each still screen there as PNG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "plain/GameSetup.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIDraw.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

struct Game {
  Bench::HeadlessGame game{"quill-bench-render"};
  Quill::GameApp* app = &game.app();
  Platform::HeadlessDriver* driver = &game.driver();
  std::unique_ptr<Platform::OffscreenTarget> target = Platform::OffscreenTarget::Create(540, 960);
  Platform::DrawList list;

  Game() {
    if (!target) std::abort();
    app->FinishArt();
  }

  void Run(const std::string& line) { game.Run(line); }
  // CPU seconds of one frame's draw list and render.
  double Draw() {
    double t0 = ThreadSeconds();
    Platform::BuildDrawList(app->scene(), list);
    target->Render(list);
    return ThreadSeconds() - t0;
  }
  // CPU seconds of one whole frame (update, draw list, render), and of its update alone.
  std::pair<double, double> Frame() {
    double t0 = ThreadSeconds();
    driver->Step();
    double update = ThreadSeconds() - t0;
    return {update + Draw(), update};
  }
};

// Mean CPU milliseconds of rendering the screen's current draw list, after one warming frame
// (the picture written is the last of those frames).
double ScreenMs(Game& g, const char* name) {
  g.Draw();
  Platform::DrawList still = g.list;
  const int rounds = 60;
  double t0 = ThreadSeconds();
  for (int i = 0; i < rounds; ++i) g.target->Render(still);
  double ms = (ThreadSeconds() - t0) / rounds * 1e3;
  if (const char* dir = std::getenv("QUILL_BENCH_PNG_DIR")) g.target->SavePng(std::string(dir) + "/" + name + ".png");
  return ms;
}

struct Spread {
  double worst = 0, worstUpdate = 0, p99 = 0, mean = 0;
};
// Frames as (whole frame, its update) CPU seconds.
Spread SpreadOf(std::vector<std::pair<double, double>> frames) {
  Spread s;
  if (frames.empty()) return s;
  std::sort(frames.begin(), frames.end());
  s.worst = frames.back().first * 1e3;
  s.worstUpdate = frames.back().second * 1e3;
  s.p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)].first * 1e3;
  for (auto [whole, update] : frames) s.mean += whole;
  s.mean = s.mean / double(frames.size()) * 1e3;
  return s;
}

void PrintFrames(const char* what, int count, const Spread& s) {
  std::printf(
      "%s, %d frames (update + draw list + render): worst %.2f ms (update %.2f of it), p99 %.2f ms, mean %.2f ms"
      " (target: no frame over 16.7 ms; %s)\n",
      what, count, s.worst, s.worstUpdate, s.p99, s.mean, s.worst <= 16.7 ? "met" : "missed");
}

void PrintScreen(const char* name, double ms) { std::printf("  %-16s %7.3f ms\n", name, ms); }

}  // namespace

int main() {
  Game g;
  std::printf("software renderer, 540x960, CPU per frame of a still screen:\n");
  g.Run("wait 2");
  PrintScreen("home", ScreenMs(g, "home"));
  g.Run("tap SettingsButton");
  g.Run("wait 1");
  PrintScreen("settings popup", ScreenMs(g, "popup"));
  g.Run("tap SettingsCloseButton");
  g.Run("wait 1");
  g.Run("tap PlayButton");
  g.Run("wait 1.5");
  g.Run("tap TutorialCloseButton");
  g.Run("wait 1");
  PrintScreen("game", ScreenMs(g, "game"));

  // The way back to the pack list, frame by frame from the press on the back button.
  std::vector<std::pair<double, double>> frames;
  Platform::GameObject* back = g.app->FindActive("BackButton");
  if (!back) std::abort();
  Platform::Vec2 at = Platform::HeadlessDriver::CentreOf(*back);
  g.driver->Press(at);
  frames.push_back(g.Frame());
  g.driver->Release(at);
  for (int i = 0; i < 90; ++i) frames.push_back(g.Frame());
  Spread sw = SpreadOf(frames);
  PrintScreen("pack list", ScreenMs(g, "pack"));
  g.Run("tap Category_0_0");
  g.Run("wait 1.5");
  PrintScreen("level list", ScreenMs(g, "level"));

  g.Run("tap Level_1");
  g.Run("wait 1.5");
  g.Run("word POT");
  g.Run("word TOP");
  frames.clear();
  for (int i = 0; i < 300; ++i) frames.push_back(g.Frame());
  Spread cel = SpreadOf(frames);
  PrintScreen("level complete", ScreenMs(g, "complete"));

  PrintFrames("game -> pack switch", 91, sw);
  PrintFrames("celebration", 300, cel);
  return 0;
}
