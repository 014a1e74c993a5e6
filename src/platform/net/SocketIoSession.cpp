/*
 * Runs one connection as coroutines and timers on a single executor. Run resolves the host, opens
 * the session over polling, posts the namespace connect, tries the WebSocket upgrade, and then
 * reads packets while WriteLoop drains `out_` beside it. Incoming text goes through OnEnginePacket
 * to OnSocketIoPacket, which reports to the owner's callbacks; replies and events go into `out_`,
 * and cancelling `wake_` rouses the writer. Failures, timeouts and closes all meet in End, whose
 * first call fixes the reason. Since End can run while a coroutine is suspended, `ended_` is
 * checked again after waits.
 */
#include "platform/net/SocketIoSession.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/system/system_error.hpp>

#include "platform/Log.h"

namespace Platform::Net::Detail {

using asio::use_awaitable;
using Protocol::EngineType;

namespace {

void Warn(std::string_view what) { Platform::Log::Warning("[SocketIoClient] " + std::string(what)); }

// Short, printable excerpt of server text for a log line.
std::string Excerpt(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 80)) out += (c >= ' ' && c < 0x7f) ? c : '?';
  return text.size() > 80 ? out + "..." : out;
}

// Socket.IO's words for how a link ended: the peer closing it (or our own End aborting it) is a
// close, anything else an error.
std::string Reason(const boost::system::error_code& ec) {
  namespace websocket = boost::beast::websocket;
  // If End itself aborted the operation, the text made here goes unused, since End has already
  // stored its reason.
  if (ec == asio::error::operation_aborted || ec == asio::error::eof ||
      ec == boost::beast::http::error::end_of_stream || ec == websocket::error::closed ||
      ec == asio::error::connection_reset)
    return "transport close";
  return "transport error: " + ec.message();
}

}  // namespace

// `options` is kept by reference and must outlive the session. No I/O starts until Run.
Session::Session(asio::any_io_executor executor, const Protocol::Endpoint& endpoint, const SocketOptions& options,
                 asio::ssl::context* tls, SessionEvents events)
    : executor_(executor),
      options_(options),
      events_(std::move(events)),
      wake_(executor),
      heartbeat_(executor),
      connectTimer_(executor),
      graceTimer_(executor) {
  target_.endpoint = endpoint;
  target_.tls = endpoint.tls ? tls : nullptr;
}

// Once open, the limit is a second longer than the heartbeat: with 25000 and 20000 it is 46000 ms
// against 45000, so a silent server is reported as "ping timeout" before the request itself gives
// up.
Millis Session::RequestTimeout() const {
  // A long-poll is held open until the server has something to say, at most one ping interval.
  if (opened_) return Millis(open_.pingIntervalMs + open_.pingTimeoutMs + 1000);
  return Millis(options_.timeoutMs);
}

asio::awaitable<SessionResult> Session::Run() {
  // The session must already be owned by a shared_ptr. This copy keeps it alive for as long as the
  // coroutine runs.
  auto self = shared_from_this();
  // One timer spans the lookup, handshake, connect post and upgrade, up to the namespace's answer.
  // The handler also checks `connected_`, because a wait that has already expired can no longer be
  // cancelled.
  connectTimer_.expires_after(Millis(options_.timeoutMs));
  connectTimer_.async_wait([self](boost::system::error_code ec) {
    if (!ec && !self->connected_) self->End("timeout");
  });
  try {
    asio::ip::tcp::resolver resolver(executor_);
    target_.addresses = co_await resolver.async_resolve(target_.endpoint.host, target_.endpoint.port, use_awaitable);
    // End does not stop a lookup in progress, so this check is what keeps a session ended
    // meanwhile from opening links.
    if (!ended_) co_await Handshake();
    // The namespace's connect goes out over polling; its answer waits on the server until the
    // transport settles, polling or upgraded.
    if (!ended_) co_await PostNow(Protocol::EncodeEnginePacket(EngineType::Message, Protocol::kConnectDefault));
    if (!ended_ && options_.upgrade &&
        std::find(open_.upgrades.begin(), open_.upgrades.end(), "websocket") != open_.upgrades.end()) {
      // A failed upgrade costs only the WebSocket link: `upgraded_` is still false, so reading and
      // writing carry on over polling.
      try {
        co_await Upgrade();
      } catch (const boost::system::system_error& e) {
        // When End caused the failure there is no session to fall back to, so the outer handler
        // takes over.
        if (ended_) throw;
        Warn("WebSocket upgrade failed (" + e.code().message() + "); staying on polling");
        if (ws_) ws_->Close();
      }
    }
    if (!ended_) {
      // The writer starts only now that the transport is settled. Until then packets wait in
      // `out_`, and `post_` is left to the connect post above.
      asio::co_spawn(
          executor_, [self]() { return self->WriteLoop(); }, asio::detached);
      if (upgraded_)
        co_await ReadWebSocket();
      else
        co_await ReadPolling();
    }
  } catch (const boost::system::system_error& e) {
    End(Reason(e.code()));
  } catch (const std::exception& e) {
    End(std::string("transport error: ") + e.what());
  }
  // Has no effect when a reason is already stored.
  End("transport close");
  co_return result_;
}

asio::awaitable<void> Session::Handshake() {
  get_ = MakeHttpLink(executor_, target_);
  auto response = co_await get_->Exchange(MakeRequest(http::verb::get, target_, target_.endpoint.Target("polling", "")),
                                          options_.maxIncomingBytes, RequestTimeout());
  if (response.result() != http::status::ok) {
    End("handshake refused with HTTP " + std::to_string(response.result_int()) + ": " + Excerpt(response.body()));
    co_return;
  }
  auto packets = Protocol::SplitPayload(response.body());
  std::string error;
  // SplitPayload returns at least one part, so front() is valid. The parts are views into the
  // response body, which lives until this coroutine ends.
  auto first = Protocol::ParseEnginePacket(packets.front(), &error);
  std::optional<Protocol::OpenInfo> info;
  if (first && first->type == EngineType::Open)
    info = Protocol::ParseOpen(first->data, &error);
  else if (first)
    error = "the first packet is not an open packet";
  if (!info) {
    End("bad handshake (" + error + "): " + Excerpt(response.body()));
    co_return;
  }
  open_ = *info;
  // Must come after `open_` is filled and before ResetHeartbeat, which does nothing while this is
  // false. It also switches RequestTimeout to the server's ping times.
  opened_ = true;
  post_ = MakeHttpLink(executor_, target_);
  ResetHeartbeat();
  // The server may put more packets behind the open packet. Replies they cause wait in `out_`
  // until WriteLoop starts.
  for (std::size_t i = 1; i < packets.size() && !ended_; ++i) OnEnginePacket(packets[i]);
}

// Waits for the response before returning, so posts go out one at a time and packets keep their
// order. Run uses it before WriteLoop exists and WriteLoop afterwards, so `post_` does not carry
// two requests at once. Any status but 200 ends the session.
asio::awaitable<void> Session::PostNow(std::string payload) {
  auto response = co_await post_->Exchange(
      MakeRequest(http::verb::post, target_, target_.endpoint.Target("polling", open_.sid), std::move(payload)), 4096,
      Millis(options_.timeoutMs));
  if (response.result() != http::status::ok) End("transport error: HTTP " + std::to_string(response.result_int()));
}

// No poll is outstanding here, because ReadPolling has not begun. `connectTimer_` keeps running,
// so a probe that is never answered ends the session instead of falling back to polling.
asio::awaitable<void> Session::Upgrade() {
  ws_ = MakeWsLink(executor_, target_);
  co_await ws_->Handshake(target_.endpoint.Target("websocket", open_.sid), options_.maxIncomingBytes,
                          Millis(options_.timeoutMs));
  co_await ws_->Send(Protocol::EncodeEnginePacket(EngineType::Ping, "probe"));
  std::string reply;
  bool text = co_await ws_->Receive(reply);
  // Throwing the type that link failures use lets Run treat a wrong answer as a failed upgrade.
  if (!text || reply != Protocol::EncodeEnginePacket(EngineType::Pong, "probe"))
    throw boost::system::system_error(asio::error::invalid_argument, "unexpected probe answer");
  co_await ws_->Send(Protocol::EncodeEnginePacket(EngineType::Upgrade));
  // Set only after the upgrade packet has been sent; a failure before this point leaves the
  // session on polling.
  upgraded_ = true;
  // Nothing more travels over polling.
  get_->Close();
  post_->Close();
}

asio::awaitable<void> Session::ReadWebSocket() {
  std::string text;
  while (!ended_) {
    bool isText = co_await ws_->Receive(text);
    if (ended_) break;
    if (!isText) {
      Warn("dropped a binary WebSocket message");
      continue;
    }
    // A WebSocket message holds exactly one packet, so there is no payload to split.
    OnEnginePacket(text);
  }
}

asio::awaitable<void> Session::ReadPolling() {
  while (!ended_) {
    auto response =
        co_await get_->Exchange(MakeRequest(http::verb::get, target_, target_.endpoint.Target("polling", open_.sid)),
                                options_.maxIncomingBytes, RequestTimeout());
    if (ended_) break;
    if (response.result() != http::status::ok) {
      End("transport error: HTTP " + std::to_string(response.result_int()));
      break;
    }
    // The packets are views into `response`, which therefore has to stay alive through the loop. A
    // packet can end the session, and those behind it are then skipped.
    for (auto packet : Protocol::SplitPayload(response.body())) {
      if (ended_) break;
      OnEnginePacket(packet);
    }
  }
}

asio::awaitable<void> Session::WriteLoop() {
  auto self = shared_from_this();
  try {
    while (!ended_) {
      if (out_.empty()) {
        // Goodbye takes effect only once the queue is empty, so events queued earlier and the
        // disconnect packet are written first.
        if (goodbye_) {
          End("io client disconnect");
          break;
        }
        // The timer never expires by itself; QueueEngine and End cancel it to wake the loop. That
        // cancellation arrives as an error, which redirect_error stores in `ec` instead of
        // throwing. Nothing suspends between the empty check and the wait, so a packet queued on
        // this thread cannot be missed.
        wake_.expires_at(asio::steady_timer::time_point::max());
        boost::system::error_code ec;
        co_await wake_.async_wait(asio::redirect_error(use_awaitable, ec));
        continue;
      }
      if (upgraded_) {
        std::string packet = std::move(out_.front());
        out_.pop_front();
        co_await ws_->Send(std::move(packet));
        continue;
      }
      // Polling: as many packets as fit the server's limit go in one body.
      std::string body = std::move(out_.front());
      out_.pop_front();
      // The 1 counts the separator: with a limit of 10, a body of 4 bytes takes a packet of 5 but
      // not one of 6.
      while (!out_.empty() && body.size() + 1 + out_.front().size() <= open_.maxPayload) {
        body += Protocol::kRecordSeparator;
        body += out_.front();
        out_.pop_front();
      }
      co_await PostNow(std::move(body));
    }
  } catch (const boost::system::system_error& e) {
    // Run does not await this coroutine and cannot catch its failures, so a failed write has to
    // end the session here.
    End(Reason(e.code()));
  }
}

void Session::OnEnginePacket(std::string_view text) {
  std::string error;
  auto packet = Protocol::ParseEnginePacket(text, &error);
  if (!packet) {
    Warn("dropped a malformed packet (" + error + "): " + Excerpt(text));
    return;
  }
  // Any well-formed packet proves the server alive, not just a ping. Malformed ones returned above
  // and do not extend the deadline.
  ResetHeartbeat();
  switch (packet->type) {
    case EngineType::Ping:
      // The pong returns the ping's data. It bypasses the limit in Send, so a queue full of events
      // cannot hold back the heartbeat answer.
      QueueEngine(Protocol::EncodeEnginePacket(EngineType::Pong, packet->data));
      break;
    case EngineType::Close:
      End("transport close");
      break;
    case EngineType::Message:
      OnSocketIoPacket(packet->data);
      break;
    case EngineType::Noop:
    case EngineType::Pong:
      break;
    default:
      Warn("dropped an unexpected packet: " + Excerpt(text));
      break;
  }
}

void Session::OnSocketIoPacket(std::string_view text) {
  std::string error;
  auto packet = Protocol::ParseSioPacket(text, &error);
  if (!packet) {
    Warn("dropped a malformed message (" + error + "): " + Excerpt(text));
    return;
  }
  if (packet->nsp != "/") {
    Warn("dropped a message for the namespace " + Excerpt(packet->nsp));
    return;
  }
  using Protocol::SioType;
  switch (packet->type) {
    case SioType::Connect:
      // A repeated connect is ignored, so `connected` is reported at most once per session.
      if (connected_) break;
      connected_ = true;
      result_.connected = true;
      connectTimer_.cancel();
      if (events_.connected) events_.connected(upgraded_ ? "websocket" : "polling");
      break;
    case SioType::Disconnect:
      // Tells the owner, through Run's result, that this end should not lead to a reconnection.
      result_.serverDisconnect = true;
      End("io server disconnect");
      break;
    case SioType::ConnectError: {
      std::string message = packet->data["message"].AsString();
      Warn("the server refused the connection: " + Excerpt(message));
      if (events_.connectError) events_.connectError(message);
      End("connect error");
      break;
    }
    case SioType::Event: {
      if (!connected_) {
        Warn("dropped an event before the connection was accepted");
        break;
      }
      Platform::JsonValue args = Platform::JsonValue::Array();
      auto all = packet->data.AsArray();
      // Element 0 is the name, which ParseSioPacket has checked, so the arguments start at 1:
      // "chat", "hi", 1 becomes the event "chat" with ["hi", 1]. The callback also gets the
      // packet's size in bytes.
      for (std::size_t i = 1; i < all.size(); ++i) args.Append(all[i]);
      if (events_.event) events_.event(all[0].AsString(), std::move(args), text.size());
      break;
    }
    default:
      // EncodeEvent puts no id into events, so there is no request an acknowledgement could belong
      // to.
      Warn("dropped an acknowledgement nobody asked for");
      break;
  }
}

void Session::ResetHeartbeat() {
  // After End the timer must not be armed again, and before the open packet the ping times are not
  // known.
  if (!opened_ || ended_) return;
  // The server pings every pingInterval and allows pingTimeout for the answer: silence for
  // both means it is gone (or stuck half-way through a message).
  heartbeat_.expires_after(Millis(open_.pingIntervalMs + open_.pingTimeoutMs));
  // Setting a new expiry cancels the earlier wait, whose handler returns on the error. The weak
  // pointer keeps a pending wait from prolonging the session's life.
  heartbeat_.async_wait([weak = weak_from_this()](boost::system::error_code ec) {
    if (ec) return;
    if (auto self = weak.lock()) self->End("ping timeout");
  });
}

// Applies no size or count limit; Send does that for events. If the writer is busy or not yet
// started, the cancel finds no waiter and the loop sees the packet at its next check.
void Session::QueueEngine(std::string packet) {
  if (ended_) return;
  out_.push_back(std::move(packet));
  wake_.cancel();
}

bool Session::Send(std::string socketIoPacket) {
  // After Goodbye nothing more is accepted, so the disconnect packet stays the last event-side
  // packet in the queue.
  if (ended_ || goodbye_) return false;
  std::string packet = Protocol::EncodeEnginePacket(EngineType::Message, socketIoPacket);
  // The size includes the leading type character. Before the open packet arrives the server's
  // limit is unknown, so the check is skipped.
  if (opened_ && packet.size() > open_.maxPayload) {
    Warn("dropped an event of " + std::to_string(packet.size()) + " bytes; the server accepts at most " +
         std::to_string(open_.maxPayload));
    return true;  // taken (and dropped): it would never fit
  }
  if (out_.size() >= kMaxQueued) {
    Warn("dropped an event: too many waiting to be sent");
    return false;
  }
  QueueEngine(std::move(packet));
  return true;
}

void Session::Goodbye() {
  if (ended_ || goodbye_) return;
  // Without a connected namespace there is nothing to take leave of, so the session ends at once.
  if (!connected_) {
    End("io client disconnect");
    return;
  }
  QueueEngine(Protocol::EncodeEnginePacket(EngineType::Message, Protocol::kDisconnectDefault));
  goodbye_ = true;
  // Bounds the wait when the write stalls. Normally WriteLoop empties the queue sooner and calls
  // End, which cancels this timer; both paths give the same reason.
  graceTimer_.expires_after(std::chrono::milliseconds(500));
  graceTimer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
    if (!ec) self->End("io client disconnect");
  });
}

void Session::End(std::string reason) {
  if (ended_) return;
  // Set before anything is closed, so that failures caused by the closing cannot replace the
  // reason: after "ping timeout", the aborted read's "transport close" is ignored.
  ended_ = true;
  result_.reason = std::move(reason);
  // Links may be missing if the session ended early. They are closed but not destroyed, because
  // suspended coroutines may still be using them. After an upgrade the polling links are closed
  // here a second time.
  if (get_) get_->Close();
  if (post_) post_->Close();
  if (ws_) ws_->Close();
  // Wakes an idle WriteLoop so that it sees `ended_`, finishes and lets go of the session.
  wake_.cancel();
  heartbeat_.cancel();
  connectTimer_.cancel();
  graceTimer_.cancel();
}

}  // namespace Platform::Net::Detail
