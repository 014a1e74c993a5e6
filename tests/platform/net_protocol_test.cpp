// The wire format without a network: endpoint addresses (nothing from a setting may reach the
// request line), payload splitting and the reconnection delays.
#include <gtest/gtest.h>

#include "platform/net/SocketIoProtocol.h"

namespace {

using namespace Platform::Net::Protocol;

// Feeds literal text to the socket.io parsing and encoding functions and compares what comes back,
// with no socket or thread. An address becomes an endpoint that builds its own request target, or
// a false result with the reason in error. Text from the server is split into parts first and then
// parsed part by part. The delay function takes its random number as an argument, which makes its
// results repeatable.
TEST(SocketIoProtocol, EndpointsParseOrAreRefused) {
  struct Case {
    const char* url;
    bool ok;
    bool tls = false;
    const char* host = "";
    const char* port = "";
    const char* target = "";  // of the polling handshake
  };
  // Schemes match in either case, https implies port 443, and a bare or missing path becomes
  // /socket.io/. In the WSS case /game/io gains its final slash and room=a goes after the
  // protocol's own parameters.
  const Case cases[] = {
      {"http://127.0.0.1:52300/socket.io/", true, false, "127.0.0.1", "52300", "/socket.io/?EIO=4&transport=polling"},
      {"https://live.example.org/", true, true, "live.example.org", "443", "/socket.io/?EIO=4&transport=polling"},
      {"WSS://h:8443/game/io?room=a", true, true, "h", "8443", "/game/io/?EIO=4&transport=polling&room=a"},
      {"ws://[::1]:9000", true, false, "::1", "9000", "/socket.io/?EIO=4&transport=polling"},
      {"ftp://h/", false},
      {"127.0.0.1:52300", false},
      {"http://:80/", false},
      {"http://h:0/", false},
      {"http://h:70000/", false},
      {"http://h:x/", false},
      {"http://h:/", false},
      {"http://user@h/", false},
      {"http://h/a b/", false},
      {"http://h/a\r\nX-Evil: 1/", false},
      {"http://h/#frag", false},
      {"http://h_h/", false},
      {"http://[::1/", false},
  };
  for (const auto& c : cases) {
    std::string error;
    auto e = ParseEndpoint(c.url, &error);
    ASSERT_EQ(bool(e), c.ok) << c.url << " " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    EXPECT_EQ(e->tls, c.tls) << c.url;
    EXPECT_EQ(e->host, c.host) << c.url;
    EXPECT_EQ(e->port, c.port) << c.url;
    EXPECT_EQ(e->Target("polling", ""), c.target) << c.url;
  }
  // The host loses its brackets when parsed and gets them back in the header; a default port is
  // left out.
  EXPECT_EQ(ParseEndpoint("ws://[::1]:9000")->HostHeader(), "[::1]:9000");
  EXPECT_EQ(ParseEndpoint("https://h/")->HostHeader(), "h");
}

TEST(SocketIoProtocol, PayloadsSplitOnTheRecordSeparatorKeepingEmptyParts) {
  // The literal is broken after \x1e because a hex escape takes in the hex digits that follow, so
  // \x1e42 would not be the separator.
  auto parts = SplitPayload(
      "40{\"sid\":\"s\"}\x1e"
      "42[\"a\"]\x1e\x1e"
      "2");
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0], "40{\"sid\":\"s\"}");
  EXPECT_EQ(parts[1], "42[\"a\"]");
  EXPECT_EQ(parts[2], "");
  EXPECT_EQ(parts[3], "2");
  EXPECT_FALSE(ParseEnginePacket(parts[2]));
}

TEST(SocketIoProtocol, OpenPacketKeepsDefaultsForWhatItLeavesOut) {
  // The 3 is skipped rather than spoiling the packet. A field left out takes its default, while a
  // bad value in one, as below, refuses the whole packet.
  auto info = ParseOpen(R"({"sid":"s1","upgrades":["websocket",3]})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->upgrades, std::vector<std::string>{"websocket"});
  EXPECT_EQ(info->pingIntervalMs, 25000);
  EXPECT_EQ(info->pingTimeoutMs, 20000);
  EXPECT_EQ(info->maxPayload, 1000000u);
  EXPECT_FALSE(ParseOpen(R"({"sid":"s","maxPayload":0})"));
  EXPECT_FALSE(ParseOpen(R"({"sid":"s","pingTimeout":"soon"})"));
}

TEST(SocketIoProtocol, EventsEncodeTheirArgumentsAfterTheName) {
  Platform::JsonValue obj = Platform::JsonValue::Object();
  obj.Set("deviceId", "d");
  EXPECT_EQ(EncodeEvent("baseData", Platform::JsonValue::Array().Append(obj)), R"(2["baseData",{"deviceId":"d"}])");
  EXPECT_EQ(EncodeEvent("dailyUsed", {}), R"(2["dailyUsed"])");
  auto back = ParseSioPacket(R"(2["baseData",{"deviceId":"d"}])");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->data[1]["deviceId"].AsString(), "d");
  auto acked = ParseSioPacket(R"(2/chat,17["x"])");
  ASSERT_TRUE(acked);
  EXPECT_EQ(acked->nsp, "/chat");
  EXPECT_EQ(acked->id, 17u);
}

TEST(SocketIoProtocol, ReconnectionDelaysGrowFromOneSecondToAtMostFiveWithHalfSpread) {
  for (int attempt = 0; attempt < 40; ++attempt)
    for (double r : {0.0, 0.05, 0.15, 0.5, 0.55, 0.999}) {
      int ms = ReconnectDelayMs(attempt, r, 1000, 5000, 0.5);
      // The shift stops at 20, as attempts go up to 39 and 1 << 39 would overflow an int.
      double base = std::min(1000.0 * (1 << std::min(attempt, 20)), 1e9);
      EXPECT_GE(ms, std::min(5000.0, base * 0.5)) << attempt << " " << r;
      EXPECT_LE(ms, 5000) << attempt << " " << r;
      EXPECT_LE(ms, base * 1.5) << attempt << " " << r;
    }
  EXPECT_EQ(ReconnectDelayMs(0, 0.0, 1000, 5000, 0.5), 1000);
  // The tenths digit of r sets the sign and r * 0.5 the size: 0.15 adds 1000 * 0.075 = 75, while
  // 0.05 on the second attempt takes 2000 * 0.025 = 50 away.
  EXPECT_EQ(ReconnectDelayMs(0, 0.15, 1000, 5000, 0.5), 1075) << "odd tenth: above the base";
  EXPECT_EQ(ReconnectDelayMs(1, 0.05, 1000, 5000, 0.5), 1950) << "even tenth: below the base";
  EXPECT_EQ(ReconnectDelayMs(6, 0.0, 1000, 5000, 0.5), 5000);
}

}  // namespace
