// The shipped game on the network: it registers with the live server given on its command
// line, with the device identifier the state line shows; offline it opens nothing.
#include <gtest/gtest.h>

#include <thread>

#include "e2e/GameFixture.h"
#include "fixtures/socketio/NodeServer.h"
#include "platform/net/MainThreadQueue.h"

namespace {

// Each call starts a game on its own data directory with the sound muted and a fixed seed, so the
// two tests differ only in the directory and the live server choice they pass in.
std::unique_ptr<Quill::GameApp> OpenGame(const std::string& dataDir, Quill::LiveServerChoice choice) {
  std::string error;
  auto paths = Quill::ResolvePaths("", dataDir, error);
  EXPECT_TRUE(paths) << error;
  Quill::AppSettings settings;
  settings.paths = *paths;
  settings.paths.dictionaryPath = QUILL_DICTIONARY;
  settings.muted = true;
  settings.seed = 7;
  settings.liveServer = choice;
  return std::make_unique<Quill::GameApp>(settings);
}

TEST(OnlineGame, RegistersWithTheLiveServerAndShowsTheConnectionInTheState) {
  QuillTest::NodeServer server;
  ASSERT_TRUE(server.Start()) << server.Error();
  auto app = OpenGame(QuillTest::FreshDataDir("online"), {server.Url(), false, {}});
  Platform::HeadlessDriver driver(app->scene());
  Platform::JsonValue state;
  // The limit is real time because the answer comes from a server outside the game's frames. Each
  // pass steps one frame. The loop ends early only when the game shows itself connected and the
  // server has recorded the registration, since neither side's view proves the other's.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    driver.Step();
    state = *Platform::JsonValue::Parse(app->StateJson());
    if (state["online"]["live"].AsString() == "connected" && !server.Events("baseData").empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(state["online"]["live"].AsString(), "connected");
  auto registered = server.Events("baseData");
  // Exactly one registration is wanted, so a repeated one fails too. The assert also guards the
  // index 0 read below.
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0]["args"][0]["deviceId"].AsString(), state["online"]["deviceId"].AsString());
  EXPECT_EQ(state["online"]["deviceId"].AsString().size(), 36u);
}

TEST(OnlineGame, OfflineOpensNoConnection) {
  QuillTest::NodeServer server;
  ASSERT_TRUE(server.Start()) << server.Error();
  auto app = OpenGame(QuillTest::FreshDataDir("offline"), {server.Url(), true, {}});
  Platform::HeadlessDriver driver(app->scene());
  // Fifty steps with 2 ms sleeps give a mistaken connection at least 100 ms of real time to show
  // up. The server is running, so a zero count cannot come from having nothing to connect to.
  for (int i = 0; i < 50; ++i) {
    driver.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  auto state = *Platform::JsonValue::Parse(app->StateJson());
  EXPECT_EQ(state["online"]["live"].AsString(), "disconnected");
  EXPECT_EQ(server.Count("connection"), 0);
}

}  // namespace
