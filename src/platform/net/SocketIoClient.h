#pragma once
// A Socket.IO client (protocol revision 5 over Engine.IO revision 4) for the default namespace.
//
// The connection lives on the client's own network thread: it opens with HTTP long-polling,
// upgrades to WebSocket when the server offers it (the "2probe" / "3probe" / "5" handshake),
// answers the server's pings, notices a silent server after pingInterval + pingTimeout, and
// reconnects by itself after any loss, for as long as the client is open, waiting the
// reconnection delay between attempts (1 s doubling to 5 s, spread by half). `https://` and
// `wss://` addresses use TLS checked against the system's certificates and the host name.
//
// Every callback runs on the main thread, from the queue the frame drains, never from the
// network thread. The object itself is used from the main thread only.
//
// Server text is untrusted: malformed packets, binary packets, events of other namespaces and
// messages over the size limit are logged and dropped (an oversized message ends that
// connection, which is then made again), and a server that goes quiet mid-message is cut off by
// the time-outs. Events arriving faster than the frames take them are dropped beyond a bound.
//
// Events emitted while not connected wait in a small queue (the newest kMaxBufferedEmits; older
// ones are dropped with a log line) and go out once the namespace is connected again, as the
// reference client does. An event larger than the server's maxPayload is dropped with a log line.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/Json.h"

namespace Platform::Net {

class MainThreadQueue;
MainThreadQueue& MainQueue();

struct SocketOptions {
  std::string url;           // http(s)://host[:port]/path/ or ws(s)://..., the path defaults to /socket.io/
  bool autoConnect = true;   // the constructor opens the connection
  bool reconnection = true;  // attempts are unlimited while open
  int reconnectionDelayMs = 1000;
  int reconnectionDelayMaxMs = 5000;
  double randomizationFactor = 0.5;
  int timeoutMs = 20000;                   // from the first request to the namespace's connect answer
  bool upgrade = true;                     // try WebSocket after the polling handshake
  std::size_t maxIncomingBytes = 1 << 20;  // one polling body or WebSocket message from the server
  std::string extraCaFile;                 // PEM certificates trusted besides the system's (private servers, tests)
};

class SocketIoClient {
 public:
  enum class State { Disconnected, Connecting, Connected };
  static constexpr std::size_t kMaxBufferedEmits = 64;

  explicit SocketIoClient(SocketOptions options, MainThreadQueue& queue = MainQueue());
  // Closes the connection and waits for the network thread to end.
  ~SocketIoClient();
  SocketIoClient(const SocketIoClient&) = delete;
  SocketIoClient& operator=(const SocketIoClient&) = delete;

  // Starts connecting (and reconnecting after losses) unless already open. An unusable URL is
  // logged and leaves the client disconnected.
  void Open();
  // Says goodbye to the server when connected, stops reconnecting and reports a disconnect
  // ("io client disconnect") if there was a connection. Open() may follow.
  void Close();

  // Handlers, one per event name (a second replaces the first). `args` is the JSON array of the
  // event's arguments, possibly empty.
  void On(const std::string& event, std::function<void(const Platform::JsonValue& args)> handler);
  // The default namespace is connected (again).
  void OnConnect(std::function<void()> handler);
  // A connection was lost or closed; the reason is Socket.IO's ("transport close", "ping timeout",
  // "io server disconnect", "io client disconnect", ...).
  void OnDisconnect(std::function<void(const std::string& reason)> handler);
  // The server refused the namespace (its "connect_error" message); the client tries again later.
  void OnConnectError(std::function<void(const std::string& message)> handler);

  // Sends an event; `args` is the array of its arguments (null for none).
  void Emit(const std::string& event, const Platform::JsonValue& args = {});

  // As the main thread last heard. Connecting covers the waits between reconnection attempts;
  // Disconnected means closed, never opened, or sent away by the server ("io server
  // disconnect": the client does not come back by itself then, as the reference client does
  // not; Open() may follow).
  State GetState() const;
  // "polling" or "websocket": the transport of the current (or last) connection.
  std::string Transport() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace Platform::Net
