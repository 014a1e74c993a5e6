// Peak memory (resident set) of a session that plays three levels from a new player's start:
// headless in this process (every word traced on the wheel; target at most 100 MB), and in a
// real window on a virtual X display of the benchmark's own, as a child process played through
// its window loop (every word typed), against a bare SDL window program (bench_bare_window:
// window, renderer, font, two seconds of frames) in the same run (target at most 1.3x of it).
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Backend.h"
#include "app/GameApp.h"
#include "app/RunGame.h"
#include "app/ScriptRunner.h"
#include "plain/GameSetup.h"
#include "plain/Processes.h"
#include "plain/WindowPlay.h"
#include "platform/AudioDevice.h"
#include "platform/Json.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace {

constexpr int kLevels = 3;

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int LastCompleted(const Quill::GameApp& app) {
  auto state = Platform::JsonValue::Parse(app.StateJson());
  return state ? (*state)["lastCompleted"].AsInt() : 0;
}

// Headless, in this process; the number of levels completed.
int HeadlessSession(const std::string& dataDir) {
  auto settings = Bench::NewPlayerSettings(dataDir);
  if (!settings) return 0;
  settings->waitForAssets = true;
  Quill::GameApp app(*settings);
  Platform::HeadlessDriver driver(app.scene());
  driver.SetTargetFactory(Quill::Backend::ScreenshotTargets());
  std::ostringstream out;
  Quill::ScriptRunner runner(app, driver, out);
  driver.Step();
  runner.RunLine("tap PlayButton");
  runner.RunLine("wait 1.5");
  runner.RunLine("tap TutorialCloseButton");
  runner.RunLine("wait 1");
  for (int level = 0; level < kLevels; ++level) {
    auto state = Platform::JsonValue::Parse(app.StateJson());
    if (!state) break;
    for (const auto& w : (*state)["level"]["words"].AsArray()) runner.RunLine("word " + w.AsString());
    runner.RunLine("wait 6");
    runner.RunLine("tap NextLevelButton");
    runner.RunLine("wait 1.5");
    // Some levels open with a lesson over the board (level 1's and 3's).
    if (runner.RunLine("tap TutorialCloseButton")) runner.RunLine("wait 1");
  }
  app.FinishArt();
  driver.Screenshot((std::filesystem::path(dataDir) / "last.png").string());
  int completed = LastCompleted(app);
  runner.RunLine("quit");
  return completed;
}

// The child: the game in its window, with sound, played through its window loop; writes the
// number of levels completed to `outPath`.
int WindowedSession(const std::string& dataDir, const std::string& outPath) {
  auto settings = Bench::NewPlayerSettings(dataDir);
  if (!settings) return 1;
  settings->liveServer = Quill::LiveServerChoice{};
  settings->liveServer->offline = true;
  Platform::OpenSdlAudio();
  int completed = 0;
  {
    Quill::WindowedGame game = Quill::StartWindowed(*settings, {});
    if (!game.window) return 1;
    Bench::WindowPlay& play = Bench::WindowPlay::Attach(*game.app);
    play.ThenTap(1.5, "PlayButton");
    for (int level = 0; level < kLevels; ++level) {
      play.ThenTapIfShown(1.5, "TutorialCloseButton");
      play.ThenTypeLevelWords(1.0, 0.8);
      play.ThenTap(6.0, "NextLevelButton");
    }
    play.ThenQuit(1.5);
    Quill::RunWindow(*game.app, game.window.get());
    if (!play.Error().empty()) std::fprintf(stderr, "window session: %s\n", play.Error().c_str());
    completed = LastCompleted(*game.app);
  }
  Platform::ShutdownAudio();
  std::ofstream(outPath) << completed << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto tmp = std::filesystem::temp_directory_path();
  if (argc >= 3 && std::string(argv[1]) == "--window")
    return WindowedSession((tmp / "quill-bench-memory-window").string(), argv[2]);

  long before = PeakKb();
  auto dataDir = (tmp / "quill-bench-memory").string();
  int headless = HeadlessSession(dataDir);
  std::filesystem::remove_all(dataDir);
  long peak = PeakKb();
  std::printf("headless: levels completed %d of %d\n", headless, kLevels);
  std::printf("peak resident memory before the game: %.1f MB\n", before / 1024.0);
  std::printf("peak resident memory of the headless session: %.1f MB (target: at most 100 MB headless)\n",
              peak / 1024.0);

  auto font = Platform::LocateFont("");
  if (!font) {
    std::fprintf(stderr, "bench_app_memory: no font installed\n");
    return 1;
  }
  Bench::VirtualDisplay display;
  auto env = display.ChildEnvironment();
  std::string outPath = (tmp / "quill-bench-memory-window.txt").string();
  Bench::ChildRun bare = Bench::RunChild({QUILL_BINARY_DIR "/bench_bare_window", font->regular, "120"}, env);
  Bench::ChildRun windowed = Bench::RunChild({argv[0], "--window", outPath}, env);
  int completed = 0;
  if (std::ifstream in(outPath); !(in >> completed)) completed = 0;
  std::filesystem::remove(outPath);
  std::filesystem::remove_all(tmp / "quill-bench-memory-window");
  if (!bare.ok || !windowed.ok) return 1;
  std::printf("windows on %s\n", display.Ok() ? "a virtual X display (Xvfb)" : "SDL's offscreen driver");
  std::printf("window: levels completed %d of %d\n", completed, kLevels);
  std::printf("peak resident memory of a bare SDL window:      %.1f MB\n", bare.peakMb);
  std::printf(
      "peak resident memory of the windowed session:   %.1f MB, %.2fx of the bare window (target at most "
      "1.3x)\n",
      windowed.peakMb, windowed.peakMb / bare.peakMb);
  return headless == kLevels && completed == kLevels ? 0 : 1;
}
