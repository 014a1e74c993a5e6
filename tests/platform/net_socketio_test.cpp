// The socket client against the real socket.io server (tests/fixtures/socketio): the polling
// handshake and the upgrade, events both ways, reconnection after a crash, a silent server, a
// refused namespace and the size limits.
#include <gtest/gtest.h>

#include <memory>

#include "fixtures/socketio/NodeServer.h"
#include "platform/Log.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoClient.h"

namespace {

using Platform::JsonValue;
using Platform::Net::MainThreadQueue;
using Platform::Net::SocketIoClient;
using Platform::Net::SocketOptions;
using QuillTest::NodeServer;
using QuillTest::PumpUntil;
using Record = NodeServer::Record;

// Runs SocketIoClient against a live server and checks both ends: Client keeps what the callbacks
// reported, and NodeServer keeps records of what the server saw. Network news reaches the
// callbacks through the queue, so a test has to pump it with Until, while server.WaitFor waits for
// a record. A test starts the server first, since the address comes from it, then builds a Client
// and waits for it to connect before sending. IsType picks out records by their type.
bool IsType(const Record& r, const char* type) { return r["type"].AsString() == type; }

// A client on its own queue, with what it heard.
struct Client {
  // Declared before socket, so it is destroyed after it; the client is built on this queue.
  MainThreadQueue queue;
  int connects = 0;
  std::vector<std::string> disconnects, connectErrors;
  std::vector<JsonValue> echoes;
  std::unique_ptr<SocketIoClient> socket;

  explicit Client(SocketOptions options) {
    // Holds the connection back until the handlers are on, so that none of the first events is
    // missed; Open then starts it.
    options.autoConnect = false;
    socket = std::make_unique<SocketIoClient>(options, queue);
    socket->OnConnect([this] { ++connects; });
    socket->OnDisconnect([this](const std::string& reason) { disconnects.push_back(reason); });
    socket->OnConnectError([this](const std::string& message) { connectErrors.push_back(message); });
    socket->On("echo", [this](const JsonValue& args) { echoes.push_back(args); });
    socket->Open();
  }
  // False means the time ran out, which some tests expect: waiting in vain shows that nothing
  // happened.
  template <class Done>
  bool Until(Done done, int timeoutMs = 10000) {
    return PumpUntil(queue, done, timeoutMs);
  }
  bool Connected() { return socket->GetState() == SocketIoClient::State::Connected; }
};

SocketOptions Options(const std::string& url) {
  SocketOptions o;
  o.url = url;
  // Quick retries keep the restart cases short; the growth and cap are checked on their own.
  o.reconnectionDelayMs = 100;
  o.reconnectionDelayMaxMs = 200;
  return o;
}

class SocketIoServerTest : public ::testing::Test {
 protected:
  // A given port brings the server back at the address a client already has. A failed ASSERT
  // returns from this helper, not from the test that called it.
  void StartServer(std::vector<std::string> args = {}, int port = 0) {
    ASSERT_TRUE(server.Start(std::move(args), port)) << server.Error();
  }
  NodeServer server;
};

TEST_F(SocketIoServerTest, ConnectsOverPollingUpgradesToWebSocketAndCarriesEventsBothWays) {
  StartServer();
  Client c(Options(server.Url()));
  ASSERT_TRUE(c.Until([&] { return c.Connected(); })) << "never connected";
  EXPECT_EQ(c.connects, 1);
  // The client already names websocket when it is first seen connected; the server's upgrade
  // record may come later, hence the wait.
  EXPECT_EQ(c.socket->Transport(), "websocket");
  ASSERT_TRUE(server.WaitFor([](const Record& r) { return IsType(r, "upgrade"); }, 5000));
  EXPECT_EQ(server.Find([](const Record& r) { return IsType(r, "connection"); })["transport"].AsString(), "polling")
      << "the session must begin with long-polling";
  EXPECT_EQ(server.Find([](const Record& r) { return IsType(r, "upgrade"); })["transport"].AsString(), "websocket");

  // The outer array is the argument list: an object and a string, with numbers, null, accents and
  // escapes that must survive both ways unchanged.
  auto args = JsonValue::Parse(R"([{"deviceId":"a-1","n":[1,2.5,true,null]},"Zoë ✓ \"quoted\"\n"])");
  c.socket->Emit("echo", *args);
  ASSERT_TRUE(c.Until([&] { return !c.echoes.empty(); }));
  EXPECT_EQ(c.echoes[0], *args);
  // The server's record of it may trail its answer.
  ASSERT_TRUE(server.WaitFor([](const Record& r) { return r["event"].AsString() == "echo"; }, 5000));
  auto got = server.Events("echo");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["args"], *args);

  c.socket->Emit("echo");
  ASSERT_TRUE(c.Until([&] { return c.echoes.size() == 2; }));
  EXPECT_EQ(c.echoes[1], JsonValue::Array()) << "no arguments arrive as an empty array";
}

TEST_F(SocketIoServerTest, StaysOnPollingWhenTheServerOffersNoUpgradeAndTakesBurstsInOrder) {
  StartServer({"--transports", "polling"});
  Client c(Options(server.Url()));
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  EXPECT_EQ(c.socket->Transport(), "polling");
  // Sent together, these share polling bodies (packets separated by the record separator).
  for (int i = 0; i < 20; ++i) c.socket->Emit("echo", JsonValue::Array().Append(i));
  ASSERT_TRUE(c.Until([&] { return c.echoes.size() == 20; }));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(c.echoes[i][0].AsInt(), i);
  EXPECT_EQ(server.Count("upgrade"), 0);
}

TEST_F(SocketIoServerTest, ReconnectsAfterTheServerIsKilledAndRestarted) {
  StartServer();
  Client c(Options(server.Url()));
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  // The client goes on trying its old address, so the new server has to take the same port.
  int port = server.Port();
  server.Kill();
  ASSERT_TRUE(c.Until([&] { return !c.disconnects.empty(); }));
  EXPECT_EQ(c.socket->GetState(), SocketIoClient::State::Connecting) << "a lost connection is being made again";
  // Emitted while down: waits for the next connection.
  c.socket->Emit("echo", JsonValue::Array().Append("queued"));
  StartServer({}, port);
  ASSERT_TRUE(c.Until([&] { return c.connects == 2 && c.Connected(); }));
  ASSERT_TRUE(c.Until([&] { return !c.echoes.empty(); }));
  EXPECT_EQ(c.echoes[0][0].AsString(), "queued");

  // A transport-level drop by a running server: the same again.
  server.DropConnections();
  ASSERT_TRUE(c.Until([&] { return c.connects == 3; }));
  // One for the kill and one for the drop; failed attempts in between are not reported as
  // disconnects.
  EXPECT_EQ(c.disconnects.size(), 2u);
}

TEST_F(SocketIoServerTest, NoticesASilentServerAfterPingIntervalAndTimeout) {
  // Silence longer than 300 + 200 = 500 ms counts as a lost server. The 1200 ms below span four
  // ping intervals, and the 1.5 s limit leaves a second to spare.
  StartServer({"--ping-interval", "300", "--ping-timeout", "200"});
  Client c(Options(server.Url()));
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  // Pings are answered: the connection outlives several intervals.
  EXPECT_FALSE(c.Until([&] { return !c.disconnects.empty(); }, 1200));
  // A paused server does not close its connections, so the missing ping is what gives it away.
  server.Pause();
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(c.Until([&] { return !c.disconnects.empty(); }, 3000));
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  server.Resume();
  EXPECT_EQ(c.disconnects[0], "ping timeout");
  EXPECT_LT(waited, 1.5);
}

TEST_F(SocketIoServerTest, ARefusedNamespaceIsReportedAndTriedAgain) {
  StartServer({"--reject", "not today"});
  Client c(Options(server.Url()));
  // A second error shows the retry. The transport works here and the namespace is refused, so
  // OnConnect stays silent.
  ASSERT_TRUE(c.Until([&] { return c.connectErrors.size() >= 2; }));
  EXPECT_EQ(c.connectErrors[0], "not today");
  EXPECT_EQ(c.connects, 0);
  EXPECT_EQ(c.socket->GetState(), SocketIoClient::State::Connecting);
}

TEST_F(SocketIoServerTest, CloseSaysGoodbyeAndStopsReconnecting) {
  StartServer();
  Client c(Options(server.Url()));
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  // Close calls the disconnect handler before it returns, so the next two checks need no pumping.
  c.socket->Close();
  EXPECT_EQ(c.socket->GetState(), SocketIoClient::State::Disconnected);
  ASSERT_EQ(c.disconnects, std::vector<std::string>{"io client disconnect"});
  ASSERT_TRUE(server.WaitFor([](const Record& r) { return IsType(r, "disconnect"); }, 5000));
  // This reason tells a goodbye packet from a connection that simply broke off.
  EXPECT_EQ(server.Find([](const Record& r) { return IsType(r, "disconnect"); })["reason"].AsString(),
            "client namespace disconnect");
  // Half a second is over twice the 200 ms retry cap, time enough for an unwanted retry to show.
  EXPECT_FALSE(c.Until([&] { return server.Count("connection") > 1; }, 500));
  c.socket->Emit("echo");  // dropped, not queued for ever
  c.socket->Open();
  ASSERT_TRUE(c.Until([&] { return c.connects == 2; }));
}

TEST_F(SocketIoServerTest, ASocketSentAwayByTheServerStaysAwayUntilOpenedAgain) {
  StartServer();
  Client c(Options(server.Url()));
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  JsonValue kick = JsonValue::Object();
  kick.Set("cmd", "kick");
  server.Command(kick);
  ASSERT_TRUE(c.Until([&] { return !c.disconnects.empty(); }));
  EXPECT_EQ(c.disconnects[0], "io server disconnect");
  EXPECT_EQ(c.socket->GetState(), SocketIoClient::State::Disconnected);
  EXPECT_FALSE(c.Until([&] { return c.connects > 1; }, 600));
  c.socket->Open();
  ASSERT_TRUE(c.Until([&] { return c.connects == 2; }));
}

TEST_F(SocketIoServerTest, RefusesOversizedMessagesBothWays) {
  // The server accepts at most 2,000 bytes from us; we accept at most 64 KiB from it.
  StartServer({"--max-payload", "2000"});
  SocketOptions o = Options(server.Url());
  o.maxIncomingBytes = 64 * 1024;
  Platform::LogCapture log;
  Client c(o);
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  // Over the server's 2000 bytes, so the client drops it before sending; the small event after it
  // proves the connection still works.
  c.socket->Emit("echo", JsonValue::Array().Append(std::string(5000, 'x')));
  c.socket->Emit("echo", JsonValue::Array().Append("small"));
  ASSERT_TRUE(c.Until([&] { return !c.echoes.empty(); }));
  EXPECT_EQ(c.echoes[0][0].AsString(), "small");
  EXPECT_TRUE(log.Contains("the server accepts at most 2000"));
  EXPECT_TRUE(c.disconnects.empty()) << "an event too big to send is dropped, the connection stays";

  // 102,400 bytes against a limit of 65,536. Here the client gives up the connection, whereas its
  // own oversized event cost only that event.
  server.Emit("echo", JsonValue::Array().Append(std::string(100 * 1024, 'y')));
  ASSERT_TRUE(c.Until([&] { return !c.disconnects.empty(); }));
  EXPECT_EQ(c.echoes.size(), 1u) << "the oversized message never reaches the game";
  ASSERT_TRUE(c.Until([&] { return c.connects == 2; })) << "the next connection is made as after any loss";
}

TEST_F(SocketIoServerTest, DropsMalformedMessagesFromTheServerAndKeepsTheConnection) {
  StartServer();
  Platform::LogCapture log;
  Client c(Options(server.Url()));
  int other = 0;
  c.socket->On("other", [&](const JsonValue&) { ++other; });
  ASSERT_TRUE(c.Until([&] { return c.Connected(); }));
  // Broken in turn by missing or unfinished data, a name that is no string, an unknown type, a
  // namespace never joined, binary data, an acknowledgement without an id or trailing text.
  // Several name echo, so accepting one would fill echoes.
  for (const char* bad : {"2", "2[", "2{}", "2[1,2]", "2[\"\"]", "9[\"x\"]", "2/admin,[\"echo\"]", "5-0[\"echo\"]",
                          "3[\"x\"]", "2[\"echo\"]junk", "0[1]", "x"})
    server.Raw(bad);
  server.Emit("unknownEvent", JsonValue::Array().Append(1));
  // Sent last on the same ordered connection, so once it arrives the bad messages have been dealt
  // with and the empty echoes mean something.
  server.Emit("other");
  ASSERT_TRUE(c.Until([&] { return other == 1; }));
  EXPECT_TRUE(c.echoes.empty());
  EXPECT_TRUE(c.disconnects.empty());
  EXPECT_GE(log.Count("[SocketIoClient] dropped"), 10);
  EXPECT_TRUE(log.Contains("No handler for the event \"unknownEvent\""));
}

}  // namespace
