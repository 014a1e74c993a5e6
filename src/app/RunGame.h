#pragma once
// The game's entry point: command line, paths, audio, and then the window loop or the headless
// run. Returns the process exit code (2 for bad arguments).
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "platform/sdl/Window.h"

namespace Quill {

// Declared in this order so the window closes before the game is torn down.
struct WindowedGame {
  std::unique_ptr<GameApp> app;
  std::unique_ptr<Platform::Window> window;  // null (logged) when no window could be opened
};
// Builds the game and opens its window at the same time: the game is built on a worker thread
// while this thread (the one SDL's video wants) opens the window and warms its renderer up.
// Nothing else may use the fonts or the video system while this runs.
WindowedGame StartWindowed(const AppSettings& settings, const Platform::WindowOptions& options);

// The window's frame loop until the quit notice has gone out. A frame equal to the last one is
// not presented; the loop then sleeps until input or the next thing the scene has due. Minimised
// or hidden, it draws nothing and pauses the sound. `quitAfterFirstFrame` asks the game to quit
// as soon as a frame has been shown (what start-up timing needs); otherwise `afterFirstFrame`
// runs once that frame is up, for what the player need not wait for (the sound card).
int RunWindow(GameApp& app, Platform::Window* window, bool quitAfterFirstFrame = false,
              std::function<void()> afterFirstFrame = {});

int RunGame(int argc, char** argv);
// The same with the arguments (without the program name) and the streams given.
int RunGame(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace Quill
