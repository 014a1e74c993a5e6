// Frame pacing in a real window: the game on a virtual X display (its own Xvfb) played through
// its window loop; the wall time of every frame of a screen switch (home to the game, the game
// back to the pack list) and of the level-complete celebration, with the worst frame and the
// 99th percentile of each, and whether the window's renderer waits for vertical sync. It runs
// twice: with the renderer the window normally gets, and with the software renderer, which has
// no vertical sync to wait for.
//   bench_app_pacing
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/RunGame.h"
#include "plain/GameSetup.h"
#include "plain/Processes.h"
#include "plain/WindowPlay.h"
#include "platform/AudioDevice.h"
#include "platform/Clock.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The renderer of the game's window as SDL reports it: its name and whether presents wait for
// vertical sync.
std::string RendererDescription() {
  for (Uint32 id = 1; id < 16; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
      return std::string(info.name) +
             ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync on" : ", vsync off (no cap beyond the loop's own)");
  }
  return "no renderer found";
}

// The game in its window: settles on the home screen, opens level 1, closes its lesson, plays
// it through (the celebration), goes on to level 2 and back to the pack list, quits.
int Child(const std::string& outPath, bool software) {
  auto dataDir = std::filesystem::temp_directory_path() / "quill-bench-pacing";
  Platform::Clock::SetFakeTimeZoneId("Etc/UTC");
  auto newPlayer = Bench::NewPlayerSettings(dataDir.string());
  if (!newPlayer) return 1;
  Platform::OpenSdlAudio();
  std::ostringstream out;
  {
    Quill::AppSettings settings = *newPlayer;
    settings.liveServer = Quill::LiveServerChoice{};
    settings.liveServer->offline = true;
    Platform::WindowOptions options;
    options.software = software;
    Quill::WindowedGame game = Quill::StartWindowed(settings, options);
    if (!game.window) return 1;
    out << "renderer " << RendererDescription() << "\n";
    Bench::WindowPlay& play = Bench::WindowPlay::Attach(*game.app);
    play.ThenMark(2.0, "home to game");
    play.ThenTap(0, "PlayButton");
    play.ThenMark(1.5, "");
    play.ThenTap(0.5, "TutorialCloseButton");
    play.ThenTypeLevelWords(1.0, 0.8);
    play.ThenMark(0, "level-complete celebration");
    play.ThenMark(4.0, "");
    play.ThenTap(2.0, "NextLevelButton");
    play.ThenMark(1.5, "game to pack list");
    play.ThenTap(0, "BackButton");
    play.ThenMark(1.5, "");
    play.ThenQuit(0.5);
    Quill::RunWindow(*game.app, game.window.get());
    if (!play.Error().empty()) out << "error " << play.Error() << "\n";
    for (const auto& [label, times] : play.FrameTimes()) {
      out << "stretch " << label << "\n";
      for (double t : times) out << t << "\n";
    }
  }
  Platform::ShutdownAudio();
  std::filesystem::remove_all(dataDir);
  std::ofstream(outPath) << out.str();
  return 0;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

// Runs one child and prints its stretches.
bool Measure(const char* self, const Bench::VirtualDisplay& display, bool software) {
  std::string outPath = (std::filesystem::temp_directory_path() / "quill-bench-pacing.txt").string();
  std::vector<std::string> args = {self, "--child", outPath};
  if (software) args.emplace_back("software");
  if (!Bench::RunChild(args, display.ChildEnvironment()).ok) return false;
  std::ifstream in(outPath);
  std::string line;
  std::vector<std::pair<std::string, std::vector<double>>> stretches;
  std::printf("%s:\n", software ? "software renderer asked for" : "the window's usual renderer");
  while (std::getline(in, line)) {
    if (line.starts_with("renderer ") || line.starts_with("error ")) {
      std::printf("  %s\n", line.c_str());
    } else if (line.starts_with("stretch ")) {
      stretches.push_back({line.substr(8), {}});
    } else if (!stretches.empty()) {
      stretches.back().second.push_back(std::stod(line));
    }
  }
  std::filesystem::remove(outPath);
  for (const auto& [name, times] : stretches) {
    if (times.empty()) continue;
    double worst = *std::max_element(times.begin(), times.end());
    int over = int(std::count_if(times.begin(), times.end(), [](double t) { return t > 2 * kFrame; }));
    std::printf("  %-28s %4zu frames, median %.1f ms, p99 %.1f ms, worst %.1f ms, %d over %.1f ms\n", name.c_str(),
                times.size(), Percentile(times, 0.5) * 1e3, Percentile(times, 0.99) * 1e3, worst * 1e3, over,
                2 * kFrame * 1e3);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--child") return Child(argv[2], argc >= 4);
  Bench::VirtualDisplay display;
  std::printf("windows on %s; frame times (target: a steady %.1f ms, no frame over two)\n",
              display.Ok() ? "a virtual X display (Xvfb)" : "SDL's offscreen driver", kFrame * 1e3);
  bool ok = Measure(argv[0], display, false);
  ok = Measure(argv[0], display, true) && ok;
  return ok ? 0 : 1;
}
