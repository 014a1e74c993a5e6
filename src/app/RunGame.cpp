#include "app/RunGame.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/Backend.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/GamePaths.h"
#include "app/ProgressReset.h"
#include "app/ScriptRunner.h"
#include "app/Theme.h"
#include "platform/AppStorage.h"
#include "platform/AudioDevice.h"
#include "platform/DrawList.h"
#include "platform/EventSystem.h"
#include "platform/FileText.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/StillFrame.h"
#include "platform/UIDraw.h"
#include "platform/UrlOpener.h"
#include "platform/WindowPlacement.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/os/StopSignals.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/Window.h"

namespace Quill {

namespace {

// SIGINT and SIGTERM take the same way out as closing the window: the quit notice, so the save
// file is written.
using StopSignals = Platform::Os::StopSignals;

}  // namespace

int RunWindow(GameApp& app, Platform::Window* window, bool quitAfterFirstFrame, std::function<void()> afterFirstFrame) {
  if (!window) {
    Platform::Log::Error("[Quillmere] No window could be opened; try --headless");
    return 1;
  }
  StopSignals signals;
  Platform::Scene& scene = app.scene();
  auto& events = scene.Service<Platform::EventSystem>();
  std::vector<Platform::InputEvent> input;
  Platform::DrawList list;
  Platform::StillFrameWatch still;
  constexpr float kFrame = 1.0f / 60;
  bool quitAsked = false, hidden = false, slept = false;
  auto last = std::chrono::steady_clock::now();
  while (!app.QuitDelivered()) {
    input.clear();
    window->Poll(input);
    if (StopSignals::Take() && !quitAsked) {
      app.RequestQuit();
      quitAsked = true;
    }
    auto now = std::chrono::steady_clock::now();
    // A long stall (a dragged window, a debugger) must not make the game jump ahead; a sleep the
    // loop chose itself is real time and passes in full.
    float limit = slept ? float(Platform::StillFrameWatch::kMaxSleepSeconds) + 0.1f : 0.1f;
    float dt = std::min(limit, std::chrono::duration<float>(now - last).count());
    last = now;
    // Time slept passes before the input that woke us, so a tween the input starts begins at its
    // first frame instead of absorbing the sleep.
    if (slept && !input.empty() && dt > kFrame) {
      scene.Tick(dt - kFrame);
      dt = kFrame;
    }
    slept = false;
    for (auto& e : input) events.QueueInput(e);
    scene.Tick(dt);
    // The frame that delivered the quit is never seen: the window closes next.
    if (app.QuitDelivered()) break;
    if (bool nowHidden = window->IsHidden(); nowHidden != hidden) {
      hidden = nowHidden;
      Platform::AudioOutput().SetPaused(hidden);
    }
    // Minimised or hidden: no drawing, no sound; the game keeps its clock at the longest sleep.
    if (hidden) {
      window->WaitForEvent(Platform::StillFrameWatch::kMaxSleepSeconds);
      slept = true;
      continue;
    }
    if (window->TakeRedrawRequest()) still.Invalidate();
    Platform::BuildDrawList(scene, list);
    list.clearColor = Theme::kClear;
    if (still.ShouldPresent(list)) {
      window->Present(list, still.Changed());  // paced by the display's refresh
      if (quitAfterFirstFrame && !quitAsked) {
        app.RequestQuit();
        quitAsked = true;
      } else if (afterFirstFrame) {
        std::exchange(afterFirstFrame, nullptr)();
      }
    } else {
      // Nothing new to show: sleep until input or the next thing due, at least a frame since
      // without a present nothing else paces the loop.
      window->WaitForEvent(std::max<double>(kFrame, still.SleepSeconds(scene)));
      slept = true;
    }
  }
  return 0;
}

namespace {

// Read before the game sets up its data folder, so the window can open while the game is built.
std::optional<Platform::WindowPlacement> ReadWindowPlacement(const std::string& dataDir) {
  auto text = Platform::ReadFileText(dataDir + "/" + Platform::kWindowPlacementFile);
  return text ? Platform::ParseWindowPlacement(*text) : std::nullopt;
}

// One run of the game under the script, until the script ends, the game quits or a reset of
// the progress asks for a new run (true then; the script goes on in that run).
bool RunScriptedGame(GameApp& app, Platform::HeadlessDriver& driver, ScriptRunner& runner, std::istream* script,
                     int& number, int& failures, std::ostream& err) {
  std::string line;
  while (script && !runner.QuitRequested() && !StopSignals::Requested() && std::getline(*script, line)) {
    ++number;
    if (!runner.RunLine(line)) {
      ++failures;
      err << "script line " << number << ": " << runner.Error() << "\n";
    }
  }
  if (!TakeRestartRequest()) return false;
  for (int frames = 0; !app.QuitDelivered() && frames < 10; ++frames) driver.Step();
  return true;
}

// Progress lost at the end must not pass for a clean run: say so, and fail.
int WithFinalSave(const GameApp& app, int code, std::ostream& err) {
  if (!app.FinalSaveFailed()) return code;
  err << "quillmere: the progress could not be saved when the game ended (the log says why)\n";
  return code == 0 ? 3 : code;
}

int RunHeadless(const AppSettings& settings, const Options& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  StopSignals signals;
  std::istringstream file;
  std::istream* script = nullptr;
  if (options.scriptPath == "-") {
    script = &in;
  } else if (!options.scriptPath.empty()) {
    auto text = Platform::ReadFileText(options.scriptPath);
    if (!text) {
      err << "quillmere: cannot read the script " << options.scriptPath << "\n";
      return 2;
    }
    file.str(std::move(*text));
    script = &file;
  }
  int failures = 0, number = 0;
  for (;;) {
    GameApp app(settings);
    Platform::HeadlessDriver driver(app.scene(), options.dt);
    driver.SetClearColor(Theme::kClear);
    driver.SetTargetFactory(Backend::ScreenshotTargets());
    ScriptRunner runner(app, driver, out);
    driver.Step();  // the first frame: start steps run, the home screen shows
    if (RunScriptedGame(app, driver, runner, script, number, failures, err)) continue;

    // The run ends as a quit: the save file is written as when a player closes the game.
    if (!runner.QuitRequested()) runner.RunLine("quit");
    if (!options.screenshotPath.empty()) {
      app.FinishArt();
      if (!driver.Screenshot(options.screenshotPath)) {
        err << "quillmere: could not write the screenshot " << options.screenshotPath << "\n";
        ++failures;
      }
    }
    if (options.dumpState) out << app.StateJson() << '\n' << std::flush;
    return WithFinalSave(app, failures ? 1 : 0, err);
  }
}

}  // namespace

WindowedGame StartWindowed(const AppSettings& settings, const Platform::WindowOptions& options) {
  // std::async hands an exception from the build back here, as building in place would.
  std::promise<Platform::Vec2> target;
  AppSettings withTarget = settings;
  withTarget.firstFrameTarget = target.get_future().share();
  auto building = std::async(std::launch::async, [&withTarget] { return std::make_unique<GameApp>(withTarget); });
  WindowedGame game;
  try {
    game.window = Platform::Window::Open(options);
  } catch (...) {
    target.set_value({});
    building.wait();
    throw;
  }
  target.set_value(game.window ? game.window->DrawableSize() : Platform::Vec2{});
  if (game.window) game.window->Backend().WarmUp();
  game.app = building.get();
  return game;
}

int RunGame(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.options) {
    err << "quillmere: " << parsed.error << "\n" << UsageText();
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    out << UsageText();
    return 0;
  }
  std::string error;
  auto paths = ResolvePaths(options.contentDir, options.dataDir, error);
  if (!paths) {
    err << "quillmere: " << error << "\n";
    return 2;
  }

  // Headless runs and --mute stay on the silent device (which still keeps time). The window
  // opens the sound card once its first frame is up: nothing sounds before the sound bank, made
  // after that frame, and a sound server can take long to answer.
  const bool silent = options.headless || options.mute;
  auto openAudio = [silent] {
    if (!silent) Platform::OpenSdlAudio();
  };

  int code = 0;
  {
    AppSettings settings;
    settings.paths = *paths;
    settings.muted = options.mute;
    settings.seed = options.seed;
    settings.waitForAssets = options.headless;
    settings.liveServer = options.liveServer;
    settings.adsStocked = options.adsStocked;
    settings.analyticsUrl = options.analyticsUrl;
    if (options.headless) {
      code = RunHeadless(settings, options, in, out, err);
    } else {
      Platform::WindowOptions windowOptions;
      windowOptions.width = options.windowWidth;
      windowOptions.height = options.windowHeight;
      windowOptions.fullscreen = options.fullscreen;
      if (!options.windowChosen) windowOptions.remembered = ReadWindowPlacement(paths->dataDir);
      WindowedGame game = StartWindowed(settings, windowOptions);
      // Links open in the system's browser only from the window; headless runs record them.
      Platform::InstallUrlOpener(std::make_unique<Platform::SdlUrlOpener>());
      code = RunWindow(*game.app, game.window.get(), options.quitAfterFirstFrame, openAudio);
      // A reset of the progress ends the game's run; it starts again, as a new player, in the
      // same window.
      while (code == 0 && TakeRestartRequest()) {
        game.app.reset();
        game.app = std::make_unique<GameApp>(settings);
        code = RunWindow(*game.app, game.window.get());
      }
      if (game.window && !Platform::AppStorage::WriteText(Platform::kWindowPlacementFile,
                                                          Platform::WindowPlacementJson(game.window->Placement())))
        Platform::Log::Warning("[Quillmere] The window's place could not be saved for the next start");
      if (game.app) code = WithFinalSave(*game.app, code, err);
      Platform::InstallUrlOpener(nullptr);
    }
  }
  // The process ends here: the system closes the sound card, without the driver's drain.
  Platform::LeaveAudioForExit();
  return code;
}

int RunGame(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + std::max(argc, 1));
  return RunGame(args, std::cin, std::cout, std::cerr);
}

}  // namespace Quill
