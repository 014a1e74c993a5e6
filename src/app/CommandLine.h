#pragma once
// The game's command line: what a player, a designer or an automation script can ask for.
#include <optional>
#include <string>
#include <vector>

#include "app/OnlineSettings.h"

namespace Quill {

struct Options {
  std::string dataDir;     // empty: the platform's per-user folder
  std::string contentDir;  // empty: the shipped content
  std::optional<unsigned> seed;
  int windowWidth = 540, windowHeight = 960;
  bool fullscreen = false;
  bool windowChosen = false;  // --windowed or --fullscreen: the remembered window is not used
  bool mute = false;
  bool help = false;
  bool headless = false;
  float dt = 1.0f / 60.0f;     // headless frame time
  std::string scriptPath;      // "-" reads standard input as commands arrive
  std::string screenshotPath;  // the last frame, when the run ends
  bool dumpState = false;
  bool quitAfterFirstFrame = false;         // window: quit once the first frame is shown (start-up timing)
  LiveServerChoice liveServer;              // --live-server URL, --definitions-server URL, --offline
  bool adsStocked = true;                   // --ads none: no advertisement is ever ready
  std::optional<std::string> analyticsUrl;  // --analytics-url: where analytics batches are sent
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Quill
