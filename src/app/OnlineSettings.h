#pragma once
// Where the game finds its live server, or that it stays offline: the command line's choice
// over the settings file "settings.json" in the data folder ({"liveServer": URL,
// "definitionsServer": URL, "offline": bool}, all optional) over the defaults, the local servers.
#include <optional>
#include <string>

namespace Quill {

inline constexpr const char* kDefaultLiveServer = "http://127.0.0.1:52300/socket.io/";
inline constexpr const char* kDefaultDefinitionsServer = "http://127.0.0.1:8444";

// What the command line asked for.
struct LiveServerChoice {
  std::optional<std::string> url;                // --live-server
  bool offline = false;                          // --offline
  std::optional<std::string> definitionsServer;  // --definitions-server
};

struct OnlineSettings {
  bool offline = true;  // no network at all
  std::string liveServer = kDefaultLiveServer;
  std::string definitionsServer = kDefaultDefinitionsServer;
};

// Whether `url` can be the definitions service's address (http or https).
bool IsUsableDefinitionsServer(const std::string& url);

// Whether `url` can be a live server's address (http, https, ws or wss); `error` says why not.
bool IsUsableLiveServer(const std::string& url, std::string& error);

// Reads the settings file of the data folder (set before the call); a damaged file or a bad
// address in it is logged and left out.
OnlineSettings ResolveOnlineSettings(const LiveServerChoice& commandLine);

}  // namespace Quill
