/*
 * Builds the settings in layers: defaults, then the file, then the command line, each replacing
 * only what it names. Addresses from the file are checked here, and an unusable one leaves the
 * default standing. Those from the command line are copied as they come, so checking them is up to
 * the caller.
 */
#include "app/OnlineSettings.h"

#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/net/SocketIoProtocol.h"

namespace Quill {

bool IsUsableLiveServer(const std::string& url, std::string& error) {
  return bool(Platform::Net::Protocol::ParseEndpoint(url, &error));
}

bool IsUsableDefinitionsServer(const std::string& url) {
  return (url.starts_with("http://") && url.size() > 7) || (url.starts_with("https://") && url.size() > 8);
}

OnlineSettings ResolveOnlineSettings(const LiveServerChoice& commandLine) {
  OnlineSettings result;
  // The struct starts out offline, so this line is what lets a game with no file and no options
  // use the default servers.
  result.offline = false;
  if (auto text = Platform::AppStorage::ReadText("settings.json")) {
    auto file = Platform::JsonValue::Parse(*text);
    if (!file || !file->IsObject()) {
      Platform::Log::Warning("[Quillmere] settings.json is not a JSON object; its online settings are ignored");
    } else {
      // A value that is not a boolean, such as the string "true", is passed over without a log
      // line.
      if ((*file)["offline"].IsBool()) result.offline = (*file)["offline"].AsBool();
      if (file->Has("liveServer")) {
        std::string url = (*file)["liveServer"].AsString(), error;
        if (IsUsableLiveServer(url, error))
          result.liveServer = url;
        else
          Platform::Log::Warning("[Quillmere] settings.json: liveServer \"" + url + "\" is not usable (" + error + ")");
      }
      if (file->Has("definitionsServer")) {
        std::string url = (*file)["definitionsServer"].AsString();
        if (IsUsableDefinitionsServer(url))
          result.definitionsServer = url;
        else
          Platform::Log::Warning("[Quillmere] settings.json: definitionsServer \"" + url +
                                 "\" is not an http(s) address");
      }
    }
  }
  // Naming a server on the command line asks to use it.
  if (commandLine.url) {
    result.liveServer = *commandLine.url;
    result.offline = false;
  }
  if (commandLine.definitionsServer) result.definitionsServer = *commandLine.definitionsServer;
  // Comes last so that --offline wins even when a server is named beside it.
  if (commandLine.offline) result.offline = true;
  return result;
}

}  // namespace Quill
