#pragma once
// Where the game finds its live server, or that it stays offline: the command line's choice
// over the settings file "settings.json" in the data folder ({"liveServer": URL, "offline":
// bool}, both optional) over the default, the local server.
#include <optional>
#include <string>

namespace Quill {

inline constexpr const char* kDefaultLiveServer = "http://127.0.0.1:52300/socket.io/";

// What the command line asked for.
struct LiveServerChoice {
  std::optional<std::string> url;  // --live-server
  bool offline = false;            // --offline
};

struct OnlineSettings {
  bool offline = true;  // no network at all
  std::string liveServer = kDefaultLiveServer;
};

// Whether `url` can be a live server's address (http, https, ws or wss); `error` says why not.
bool IsUsableLiveServer(const std::string& url, std::string& error);

// Reads the settings file of the data folder (set before the call); a damaged file or a bad
// address in it is logged and left out.
OnlineSettings ResolveOnlineSettings(const LiveServerChoice& commandLine);

}  // namespace Quill
