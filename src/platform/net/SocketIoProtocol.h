#pragma once
// The wire format of the live connection, free of any I/O so it can be tested on its own:
// Engine.IO revision 4 packets and payloads, Socket.IO revision 5 packets of the default
// namespace, the reconnection delays and the endpoint address. Everything that reads server
// text returns nothing (with a reason) for malformed input instead of throwing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"

namespace Platform::Net::Protocol {

// Engine.IO: one character of type, then the data.
enum class EngineType : char {
  Open = '0',
  Close = '1',
  Ping = '2',
  Pong = '3',
  Message = '4',
  Upgrade = '5',
  Noop = '6',
};

struct EnginePacket {
  EngineType type = EngineType::Noop;
  std::string data;
};

// One text packet. Binary packets ("b" + base64) are refused: nothing here sends them.
[[nodiscard]] std::optional<EnginePacket> ParseEnginePacket(std::string_view text, std::string* error = nullptr);
std::string EncodeEnginePacket(EngineType type, std::string_view data = {});  // the packet's text

// A polling body holds several packets separated by the record separator.
inline constexpr char kRecordSeparator = '\x1e';
std::vector<std::string_view> SplitPayload(std::string_view payload);  // the packets, in order

// What the server's open packet says about the session.
struct OpenInfo {
  std::string sid;
  std::vector<std::string> upgrades;
  int pingIntervalMs = 25000;
  int pingTimeoutMs = 20000;
  std::size_t maxPayload = 1000000;  // the largest body the server accepts from us
};
// Needs a non-empty "sid"; times must be positive and below a day; a missing maxPayload keeps
// the protocol's default.
[[nodiscard]] std::optional<OpenInfo> ParseOpen(std::string_view json, std::string* error = nullptr);

// Socket.IO packets, carried in Engine.IO message packets.
enum class SioType {
  Connect = 0,
  Disconnect = 1,
  Event = 2,
  Ack = 3,
  ConnectError = 4,
  BinaryEvent = 5,
  BinaryAck = 6
};

struct SioPacket {
  SioType type = SioType::Event;
  std::string nsp = "/";
  std::optional<std::uint64_t> id;  // acknowledgement id, when the sender asked for one
  Platform::JsonValue data;         // null when the packet carries none
};

// A packet's framing and JSON. Event packets must carry an array whose first element is the
// event's name; connect packets an object, if anything.
[[nodiscard]] std::optional<SioPacket> ParseSioPacket(std::string_view text, std::string* error = nullptr);
// "2" + ["name", args...] on the default namespace; `args` is an array (anything else is sent
// as the single argument).
std::string EncodeEvent(std::string_view name, const Platform::JsonValue& args);
// Connecting to and leaving the default namespace.
inline constexpr std::string_view kConnectDefault = "0";
inline constexpr std::string_view kDisconnectDefault = "1";

// Reconnection: `baseMs` doubled per attempt, then spread by +-`randomization` of itself, and
// capped at `maxMs`. `random01` is in [0, 1).
int ReconnectDelayMs(int attempt, double random01, int baseMs, int maxMs, double randomization);

// A Socket.IO endpoint: http, https, ws or wss; host name, IPv4 or [IPv6]; optional port; the
// path (default "/socket.io/"). Characters that could change the request line or headers are
// refused, as are user information and fragments.
struct Endpoint {
  bool tls = false;
  std::string host;                // without brackets
  std::string port;                // decimal
  std::string path;                // starts and ends with '/'
  std::string query;               // what followed '?', without it (added after our own parameters)
  std::string HostHeader() const;  // host, with the port unless it is the scheme's default
  // The request target of one transport, with the session id once there is one.
  std::string Target(std::string_view transport, std::string_view sid) const;
};
// The endpoint of a URL, or nothing (with a reason) when it is not one the client may use.
[[nodiscard]] std::optional<Endpoint> ParseEndpoint(std::string_view url, std::string* error = nullptr);

}  // namespace Platform::Net::Protocol
