// The live server's address and the offline switch: the command line over the data folder's
// settings file over the default.
#include <gtest/gtest.h>

#include "../platform/services_TempDataDir.h"
#include "app/CommandLine.h"
#include "app/OnlineSettings.h"
#include "platform/Log.h"

using namespace Quill;

TEST(OnlineSettings, CommandLineWinsOverTheSettingsFileOverTheDefault) {
  struct Case {
    const char* file;  // nullptr: no settings file
    std::vector<std::string> args;
    bool offline;
    const char* server;
  };
  const char* local = kDefaultLiveServer;
  // Naming a server on the command line also overrides an offline switch in the file, while
  // --offline keeps the file's address. A bad file is not fatal: an unsupported scheme, a string
  // where offline needs a boolean, or text that is not JSON falls back to the defaults.
  const Case cases[] = {
      {nullptr, {}, false, local},
      {R"({"liveServer":"https://live.example.org/socket.io/"})", {}, false, "https://live.example.org/socket.io/"},
      {R"({"offline":true})", {}, true, local},
      {R"({"offline":true})",
       {"--live-server", "http://10.0.0.2:52300/socket.io/"},
       false,
       "http://10.0.0.2:52300/socket.io/"},
      {R"({"liveServer":"https://a/"})", {"--offline"}, true, "https://a/"},
      {R"({"liveServer":"https://a/"})", {"--live-server", "ws://b:1/"}, false, "ws://b:1/"},
      {R"({"liveServer":"gopher://a/","offline":"yes"})", {}, false, local},
      {"not json", {}, false, local},
  };
  for (const auto& c : cases) {
    // Made anew for each row, so a settings file from one row cannot reach the next.
    QuillTest::TempDataDir data;
    if (c.file) data.WriteRaw("settings.json", c.file);
    auto parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    Platform::LogCapture log;
    OnlineSettings s = ResolveOnlineSettings(parsed.options->liveServer);
    // The file may be null, which must not be streamed as a C string, hence the dash.
    EXPECT_EQ(s.offline, c.offline) << (c.file ? c.file : "-");
    EXPECT_EQ(s.liveServer, c.server) << (c.file ? c.file : "-");
  }
}

TEST(OnlineSettings, CommandLineRefusesUnusableAddresses) {
  // Among these are a bare port, a scheme that is not supported, a space in the path and a port
  // above 65535. Unlike a bad address in the settings file, one on the command line stops parsing.
  for (const char* bad : {"", "52300", "ftp://h/", "http://h/a b", "http://h:99999/"}) {
    auto r = ParseCommandLine({"--live-server", bad});
    EXPECT_FALSE(r.options) << bad;
  }
  EXPECT_NE(UsageText().find("--offline"), std::string::npos);
  EXPECT_NE(UsageText().find("--live-server URL"), std::string::npos);
}

TEST(OnlineSettings, TheDefinitionsServiceIsChosenTheSameWay) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
    const char* server;
  };
  // The rows climb through the layers: default, file over default, command line over file. In the
  // last one an address with a file scheme is passed over and the default stands.
  const Case cases[] = {
      {nullptr, {}, kDefaultDefinitionsServer},
      {R"({"definitionsServer":"https://words.example.org"})", {}, "https://words.example.org"},
      {R"({"definitionsServer":"https://words.example.org"})",
       {"--definitions-server", "http://10.0.0.3:8444"},
       "http://10.0.0.3:8444"},
      {R"({"definitionsServer":"file:///etc/passwd"})", {}, kDefaultDefinitionsServer},
  };
  for (const auto& c : cases) {
    QuillTest::TempDataDir data;
    if (c.file) data.WriteRaw("settings.json", c.file);
    auto parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    Platform::LogCapture log;
    EXPECT_EQ(ResolveOnlineSettings(parsed.options->liveServer).definitionsServer, c.server) << (c.file ? c.file : "-");
  }
  // The last entry has a valid scheme but no host, which is refused as well.
  for (const char* bad : {"", "8444", "ftp://h/", "http://"})
    EXPECT_FALSE(ParseCommandLine({"--definitions-server", bad}).options) << bad;
}
