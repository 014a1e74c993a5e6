#pragma once
// One connection of the socket client, from the polling handshake to its end: the Engine.IO
// session (open packet, WebSocket upgrade, heartbeat, writes) with the default namespace's
// Socket.IO connect on top. Runs on the client's network thread only; internal to the client.
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/steady_timer.hpp>

#include "platform/Json.h"
#include "platform/net/SocketIoClient.h"
#include "platform/net/SocketLinks.h"

namespace Platform::Net::Detail {

// What a session reports while it runs, on the network thread.
struct SessionEvents {
  std::function<void(const std::string& transport)> connected;
  std::function<void(std::string name, Platform::JsonValue args, std::size_t bytes)> event;
  std::function<void(const std::string& message)> connectError;
};

struct SessionResult {
  bool connected = false;         // the namespace was connected at some point
  bool serverDisconnect = false;  // the server sent the namespace away: do not come back
  std::string reason;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  // Packets waiting to be written while connected; more are dropped with a log line.
  static constexpr std::size_t kMaxQueued = 1024;

  Session(asio::any_io_executor executor, const Protocol::Endpoint& endpoint, const SocketOptions& options,
          asio::ssl::context* tls, SessionEvents events);

  // Connects, then serves the connection until it ends (a failure, a timeout or End()).
  asio::awaitable<SessionResult> Run();
  // Queues one Socket.IO packet (its text, without the Engine.IO type); false when it was not
  // taken (the session is over, the queue is full, or it is larger than the server accepts).
  bool Send(std::string socketIoPacket);
  bool Connected() const { return connected_; }
  // Sends the namespace's disconnect and ends soon after.
  void Goodbye();
  void End(std::string reason);  // closes every link at once; Run() returns with `reason`

 private:
  asio::awaitable<void> Handshake();
  asio::awaitable<void> PostNow(std::string payload);
  asio::awaitable<void> Upgrade();
  asio::awaitable<void> ReadWebSocket();
  asio::awaitable<void> ReadPolling();
  asio::awaitable<void> WriteLoop();
  void OnEnginePacket(std::string_view text);
  void OnSocketIoPacket(std::string_view text);
  void ResetHeartbeat();
  void QueueEngine(std::string packet);
  Millis RequestTimeout() const;

  asio::any_io_executor executor_;
  const SocketOptions& options_;
  SessionEvents events_;
  LinkTarget target_;
  Protocol::OpenInfo open_;
  bool opened_ = false;
  bool upgraded_ = false;
  bool connected_ = false;
  bool ended_ = false;
  bool goodbye_ = false;
  SessionResult result_;
  std::unique_ptr<HttpLink> get_, post_;
  std::unique_ptr<WsLink> ws_;
  std::deque<std::string> out_;  // Engine.IO packets
  asio::steady_timer wake_, heartbeat_, connectTimer_, graceTimer_;
};

}  // namespace Platform::Net::Detail
