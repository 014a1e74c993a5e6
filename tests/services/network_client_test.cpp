// The live connection component against a real socket.io server: every registration answered
// by one "baseData" with the device's identifier (also after the server restarts), invitations
// set the daily flag, a claim sends one "dailyUsed"; and the device identifier itself.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "../platform/services_TempDataDir.h"
#include "fixtures/socketio/NodeServer.h"
#include "platform/DeviceIdentifier.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoClient.h"
#include "services/DailyManager.h"
#include "services/NetworkClient.h"

namespace {

using Platform::JsonValue;
using QuillTest::NodeServer;
using Record = NodeServer::Record;

// The component in a scene of its own, ticked the way the game's frame runs it: the network's
// queue drained, then the scene.
struct ClientScene {
  // Declared before the scene, so the directory is there before the client needs its stored
  // identifier and outlives the components.
  QuillTest::TempDataDir data;
  std::unique_ptr<Platform::Scene> scene = std::make_unique<Platform::Scene>();
  NetworkClient* client = nullptr;
  DailyManager* daily = nullptr;

  // The address and the offline flag are set before the first Frame(), so no tick runs without
  // them.
  ClientScene(const std::string& url, bool withDaily = true, bool offline = false) {
    scene->MakeCurrent();
    auto* managers = scene->CreateRoot("managers");
    if (withDaily) daily = managers->AddComponent<DailyManager>();
    client = managers->AddComponent<NetworkClient>();
    client->connectionString = url;
    client->offline = offline;
    Frame();
  }
  // The scene goes first, then the queue is emptied. The queue is shared by the whole process, so
  // a callback left by this client would otherwise run in the next test's Drain(), after its
  // component is gone.
  ~ClientScene() {
    scene.reset();
    Platform::Net::MainQueue().Clear();
  }
  void Frame() {
    Platform::Net::MainQueue().Drain();
    scene->Tick(1.0f / 60);
  }
  // Waits in real time, since the server is a real process, while each pass moves the scene by
  // 1/60 s. The condition is tested after each frame and once more at the deadline. Tests also
  // expect false from it, to show that nothing further arrives within a given time.
  template <class Done>
  bool Until(Done done, int timeoutMs = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
};

class NetworkClientTest : public ::testing::Test {
 protected:
  // Each test gets a server of its own. A failed start ends the test here, before its body runs.
  void SetUp() override { ASSERT_TRUE(server.Start()) << server.Error(); }
  NodeServer server;
};

TEST_F(NetworkClientTest, EveryRegistrationIsAnsweredByOneBaseDataWithTheSameDeviceIdAlsoAfterARestart) {
  Platform::LogCapture log;
  ClientScene s(server.Url());
  EXPECT_EQ(NetworkClient::instance, s.client);
  ASSERT_TRUE(s.Until([&] { return server.Events("baseData").size() == 1; }));
  const std::string id = s.client->deviceId;
  EXPECT_TRUE(Platform::IsDeviceIdentifier(id)) << id;
  auto first = server.Events("baseData")[0];
  // Compares the whole argument list, so an extra argument or member would fail too.
  EXPECT_EQ(first["args"], JsonValue::Parse(R"([{"deviceId":")" + id + R"("}])").value());
  EXPECT_EQ(s.client->LiveState(), "connected");
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Info,
                           "Connection to the server registered. Sending additional info to the node."));

  // Read before the kill, because the restarted server must listen where the client keeps trying.
  int port = server.Port();
  server.Kill();
  ASSERT_TRUE(s.Until([&] { return log.Contains("Disconnected from the node server."); }));
  // The client is already trying again by itself; the test makes no call to reconnect it.
  EXPECT_EQ(s.client->LiveState(), "connecting");
  ASSERT_TRUE(server.Start({}, port)) << server.Error();
  // The reconnection waits 1 to 1.5 s before its first attempt.
  ASSERT_TRUE(s.Until([&] { return server.Events("baseData").size() == 1; }, 15000));
  // No second answer trails in.
  EXPECT_FALSE(s.Until([&] { return server.Events("baseData").size() > 1; }, 500));
  EXPECT_EQ(server.Events("baseData")[0]["args"][0]["deviceId"].AsString(), id);
  EXPECT_EQ(server.Count("connection"), 1);
}

TEST_F(NetworkClientTest, InvitationsSetTheDailyFlagAndAClaimSendsOneDailyUsed) {
  ClientScene s(server.Url());
  ASSERT_TRUE(s.Until([&] { return server.Events("baseData").size() == 1; }));
  // An empty list and a list of mixed values must both set the flag, so what the invitation
  // carries does not matter.
  for (const char* args : {"[]", R"([{"at":1},"x",[2]])"}) {
    // Lowered again so that each round proves its own invitation.
    s.daily->tryReceiveDaily = false;
    server.Emit("tryDaily", *JsonValue::Parse(args));
    ASSERT_TRUE(s.Until([&] { return s.daily->tryReceiveDaily; })) << args;
  }
  s.client->EmitDailyUsed();
  ASSERT_TRUE(server.WaitFor([](const Record& r) { return r["event"].AsString() == "dailyUsed"; }, 5000));
  // Keeps the frames running for 300 ms after the first event, so a second one would have time to
  // show.
  EXPECT_FALSE(s.Until([&] { return server.Events("dailyUsed").size() > 1; }, 300));
  EXPECT_EQ(server.Events("dailyUsed")[0]["args"], JsonValue::Array());
}

TEST_F(NetworkClientTest, AnInvitationWithoutADailyManagerIsHarmless) {
  ClientScene s(server.Url(), /*withDaily=*/false);
  ASSERT_TRUE(s.Until([&] { return server.Events("baseData").size() == 1; }));
  server.Emit("tryDaily");
  // Sent after the invitation on the same connection, so its arrival shows that the invitation has
  // already been handled.
  server.Emit("echo");
  int echoes = 0;
  // Registering after the emit is early enough: no frame has run in between, so the queue has not
  // yet delivered the event.
  s.client->manager->On("echo", [&](const JsonValue&) { ++echoes; });
  ASSERT_TRUE(s.Until([&] { return echoes == 1; })) << "the invitation went by and the connection still works";
  EXPECT_EQ(s.client->LiveState(), "connected");
}

TEST_F(NetworkClientTest, OfflineOpensNothing) {
  ClientScene s(server.Url(), true, /*offline=*/true);
  // Half a second of scene time, enough frames for a client that was going to connect to begin.
  for (int i = 0; i < 30; ++i) s.Frame();
  EXPECT_FALSE(s.client->manager);
  EXPECT_EQ(s.client->LiveState(), "disconnected");
  // Must do no harm when there is no connection object to send through.
  s.client->EmitDailyUsed();
  EXPECT_EQ(server.Count("connection"), 0);
}

TEST(DeviceIdentifier, IsRandomStoredOnceAndReplacedWhenDamaged) {
  QuillTest::TempDataDir data;
  const std::string id = Platform::DeviceIdentifier();
  EXPECT_TRUE(Platform::IsDeviceIdentifier(id)) << id;
  // In the 8-4-4-4-12 layout the third group starts at 8 + 1 + 4 + 1 = 14, and its first digit is
  // the version.
  EXPECT_EQ(id[14], '4') << "version 4";
  EXPECT_EQ(Platform::DeviceIdentifier(), id) << "kept for the next start";
  EXPECT_EQ(data.ReadRaw("device_id"), id + "\n");

  std::set<std::string> seen;
  // A set drops repeats, so 200 entries mean that no two identifiers were the same.
  for (int i = 0; i < 200; ++i) seen.insert(Platform::NewDeviceIdentifier());
  EXPECT_EQ(seen.size(), 200u);

  // An empty file, plain text, capital letters and missing hyphens all count as damaged.
  for (const char* damaged :
       {"", "not-an-id", "ABCDEFAB-1234-4123-8123-123456789ABC", "0123456789abcdef0123456789abcdef"}) {
    // Changing the file is enough, because the identifier is read from it again on each call and
    // not kept in memory.
    data.WriteRaw("device_id", damaged);
    std::string fresh = Platform::DeviceIdentifier();
    EXPECT_TRUE(Platform::IsDeviceIdentifier(fresh)) << damaged;
    EXPECT_NE(fresh, id);
    EXPECT_EQ(data.ReadRaw("device_id"), fresh + "\n");
  }
}

}  // namespace
