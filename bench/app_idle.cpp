// CPU of the real window on a still screen: the game left alone on its home screen and on a
// level's board (the lesson closed), each in its own process on a virtual X display, against a
// bare SDL window that clears and presents at 60 Hz in the same run. Each child measures its own
// CPU time (getrusage) over the still stretch, after the screen has settled.
//   bench_app_idle [SECONDS]     (30 by default; needs Xvfb, see scripts/deps.sh)
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "app/RunGame.h"
#include "app/ScriptRunner.h"
#include "plain/GameSetup.h"
#include "platform/AudioDevice.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/SdlAudioDevice.h"

extern char** environ;

namespace {

constexpr double kTargetPercent = 1.0;
constexpr double kSettleSeconds = 3.0;

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + 1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
}

// After the settle time, the CPU used over `seconds`, as a percentage of one core; then asks the
// process to stop (as closing the window would).
void MeasureThenStop(double seconds, double* percent) {
  std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
  double start = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  *percent = 100 * (CpuSeconds() - start) / seconds;
  kill(getpid(), SIGTERM);
}

// The plain way: a window and a renderer, cleared and presented 60 times a second.
double BareWindow(double seconds) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  double percent = -1;
  std::thread measure(MeasureThenStop, seconds, &percent);
  bool quit = false;
  auto next = std::chrono::steady_clock::now();
  while (!quit) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    next += std::chrono::microseconds(16667);  // no vsync on a virtual display: pace it here
    std::this_thread::sleep_until(next);
  }
  measure.join();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return percent;
}

// The game in its window, with sound, left alone on the home screen or a level's board.
double GameWindow(const std::string& screen, double seconds) {
  auto dataDir = std::filesystem::temp_directory_path() / ("quill-bench-idle-" + std::to_string(getpid()));
  auto settings = Bench::NewPlayerSettings(dataDir.string());
  if (!settings) return -1;
  Platform::OpenSdlAudio();
  double percent = -1;
  {
    Quill::WindowedGame game = Quill::StartWindowed(*settings, {});
    if (!game.window) return -1;
    game.app->FinishArt();  // the still picture is the finished one
    if (screen == "game") {
      // Walk to the board on the game's own clock; the window then takes over.
      Platform::HeadlessDriver driver(game.app->scene());
      std::ostringstream out;
      Quill::ScriptRunner runner(*game.app, driver, out);
      for (const char* line : {"wait 1", "tap PlayButton", "wait 1.5", "tap TutorialCloseButton", "wait 1"})
        if (!runner.RunLine(line)) std::fprintf(stderr, "%s: %s\n", line, runner.Error().c_str());
    }
    std::thread measure(MeasureThenStop, seconds, &percent);
    Quill::RunWindow(*game.app, game.window.get());
    measure.join();
  }
  Platform::ShutdownAudio();
  std::filesystem::remove_all(dataDir);
  return percent;
}

// Runs this program again as a child for one case; its last line is the percentage.
double RunChild(const char* self, const std::string& which, double seconds, const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 8) != "DISPLAY=" && std::string_view(*e).substr(0, 16) != "SDL_VIDEODRIVER=")
      env.emplace_back(*e);
  env.push_back("DISPLAY=" + display);
  env.push_back("SDL_VIDEODRIVER=x11");
  if (!std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string secondsText = std::to_string(seconds), out = "/tmp/quill-bench-idle-" + which + ".txt";
  std::vector<const char*> argv = {self, "--child", which.c_str(), secondsText.c_str(), out.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, const_cast<char**>(argv.data()), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double percent = -1;
  if (FILE* f = std::fopen(out.c_str(), "r")) {
    if (std::fscanf(f, "%lf", &percent) != 1) percent = -1;
    std::fclose(f);
  }
  std::filesystem::remove(out);
  return percent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[1]) == "--child") {
    std::string which = argv[2];
    double seconds = std::atof(argv[3]);
    double percent = which == "bare" ? BareWindow(seconds) : GameWindow(which, seconds);
    if (FILE* f = std::fopen(argv[4], "w")) {
      std::fprintf(f, "%f\n", percent);
      std::fclose(f);
    }
    return percent < 0 ? 1 : 0;
  }
  double seconds = argc > 1 ? std::atof(argv[1]) : 30;
  std::string display = ":" + std::to_string(90 + getpid() % 100);
  pid_t xvfb = 0;
  std::vector<const char*> xargs = {"Xvfb",         display.c_str(), "-screen", "0",
                                    "1280x1024x24", "-nolisten",     "tcp",     nullptr};
  if (posix_spawnp(&xvfb, "Xvfb", nullptr, nullptr, const_cast<char**>(xargs.data()), environ) != 0) {
    std::fprintf(stderr, "bench_app_idle: Xvfb is needed (scripts/deps.sh installs it)\n");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  double bare = RunChild(argv[0], "bare", seconds, display);
  double home = RunChild(argv[0], "home", seconds, display);
  double game = RunChild(argv[0], "game", seconds, display);
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  std::printf("still window CPU over %.0f s (one core = 100%%), bare SDL window at 60 Hz: %.2f%%\n", seconds, bare);
  std::printf("still home screen: %.2f%% of one core, %.2fx of the bare window (target under %.0f%%)\n", home,
              bare > 0 ? home / bare : 0, kTargetPercent);
  std::printf("still game screen: %.2f%% of one core, %.2fx of the bare window (target under %.0f%%)\n", game,
              bare > 0 ? game / bare : 0, kTargetPercent);
  return 0;
}
