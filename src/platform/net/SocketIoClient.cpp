/*
 * Keeps a Socket.IO connection going on a network thread and brings its events to the main loop.
 * Open starts a thread for Impl::Run, a coroutine that makes one Session per attempt, waits for it
 * to end and sleeps before the next. Results travel to the handlers as closures posted to the
 * queue, while Emit and Close post their work the other way, to io. Closures for the main loop
 * carry a weak pointer and their run's generation, so a closed or destroyed client calls no
 * handler from them. Apart from the atomics, changing fields belong to one thread while a run is
 * active.
 */
#include "platform/net/SocketIoClient.h"

#include <atomic>
#include <exception>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/Log.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoSession.h"

namespace Platform::Net {

namespace asio = boost::asio;
using Detail::Session;

namespace {

// Events handed to the main loop and not yet taken: a server flooding faster than the frames
// drain loses the excess instead of growing memory without bound.
constexpr int kMaxPendingEvents = 1024;
// 8u << 20 is 8,388,608 bytes, summed over the events still waiting.
constexpr std::size_t kMaxPendingBytes = 8u << 20;
// Names of unhandled events are logged once each, up to this many names.
constexpr std::size_t kMaxLoggedNames = 32;

}  // namespace

// Held by a shared pointer so that closures left in the queue can tell, through a weak one, that
// the client is gone.
struct SocketIoClient::Impl : std::enable_shared_from_this<Impl> {
  Impl(SocketOptions o, MainThreadQueue& q) : options(std::move(o)), queue(q), tls(asio::ssl::context::tls_client) {}

  // Set once, read by both threads.
  SocketOptions options;
  MainThreadQueue& queue;
  std::optional<Protocol::Endpoint> endpoint;

  // Main thread.
  std::map<std::string, std::function<void(const Platform::JsonValue&)>> handlers;
  std::function<void()> onConnect;
  std::function<void(const std::string&)> onDisconnect, onConnectError;
  std::set<std::string> loggedNames;
  State state = State::Disconnected;
  std::string transport = "polling";
  int generation = 0;  // bumped by Open and Close: work posted for an older run is ignored
  bool open = false;

  // Network thread.
  asio::io_context io;
  // Keeps io.run() from returning while nothing is pending; dropping it lets the thread end.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::thread thread;
  asio::ssl::context tls;
  std::shared_ptr<Session> session;
  std::deque<std::string> buffered;  // Socket.IO packets emitted while not connected
  // Set by the work Close posts and reset by Open while no thread runs.
  bool closing = false;
  std::optional<asio::steady_timer> delay;
  std::mt19937 random{std::random_device{}()};

  // Both.
  std::atomic<int> pendingEvents{0};
  std::atomic<std::size_t> pendingBytes{0};
  std::atomic<bool> floodTold{false};  // cleared once the main loop has caught up

  asio::awaitable<void> Run(int gen);
  void DeliverEvent(int gen, std::string name, Platform::JsonValue args, std::size_t bytes);
};

// One run, from Open until a session ends with no further attempt. It uses a plain `this`, which
// holds because the destructor joins the thread before impl_ goes.
asio::awaitable<void> SocketIoClient::Impl::Run(int gen) {
  int attempt = 0, failuresLogged = 0;
  while (!closing) {
    Detail::SessionEvents events;
    events.connected = [this, gen](const std::string& t) {
      // Packets that waited go out in the order they were emitted, ahead of later ones, since
      // Emit's work runs on this same thread.
      for (auto& packet : buffered) session->Send(std::move(packet));
      buffered.clear();
      queue.Post([weak = weak_from_this(), gen, t] {
        auto self = weak.lock();
        // If Open made the generation 1 and Close has since made it 2, a connect posted by run 1
        // stops here.
        if (!self || self->generation != gen) return;
        self->state = State::Connected;
        self->transport = t;
        if (self->onConnect) self->onConnect();
      });
    };
    events.event = [this, gen](std::string name, Platform::JsonValue args, std::size_t bytes) {
      DeliverEvent(gen, std::move(name), std::move(args), bytes);
    };
    events.connectError = [this, gen](const std::string& message) {
      queue.Post([weak = weak_from_this(), gen, message] {
        auto self = weak.lock();
        if (self && self->generation == gen && self->onConnectError) self->onConnectError(message);
      });
    };
    session = std::make_shared<Session>(io.get_executor(), *endpoint, options, &tls, std::move(events));
    Detail::SessionResult result = co_await session->Run();
    session.reset();
    // A disconnect ordered by the server is final even with reconnection on.
    bool again = !closing && !result.serverDisconnect && options.reconnection;
    if (result.connected) {
      // A session that got through starts the back-off afresh, so the next delay is computed for
      // attempt 0.
      attempt = 0;
      failuresLogged = 0;
      Platform::Log::Info("[SocketIoClient] Disconnected: " + result.reason);
    }
    // A failed attempt that will be repeated posts nothing, as the state is already Connecting.
    // After Close nothing is posted either: Close has set the state and told the handler itself.
    if (!closing && (result.connected || !again)) {
      // Without another attempt the client is closed, as if Close() had been called.
      queue.Post([weak = weak_from_this(), gen, again, connected = result.connected, reason = result.reason] {
        auto self = weak.lock();
        if (!self || self->generation != gen) return;
        self->state = again ? State::Connecting : State::Disconnected;
        // Cleared before the handler is called, so a handler that calls Open() starts a new run
        // instead of returning at once.
        if (!again) self->open = false;
        if (connected && self->onDisconnect) self->onDisconnect(reason);
      });
    }
    if (!result.connected && !closing) {
      // Failed attempts are told once, then about once a minute while they go on.
      if (failuresLogged++ % 12 == 0)
        Platform::Log::Info("[SocketIoClient] Cannot connect to " + options.url + ": " + result.reason);
    }
    if (!again) break;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int ms = Protocol::ReconnectDelayMs(attempt++, unit(random), options.reconnectionDelayMs,
                                        options.reconnectionDelayMaxMs, options.randomizationFactor);
    delay.emplace(io.get_executor());
    delay->expires_after(std::chrono::milliseconds(ms));
    // Takes the error when Close cancels the timer, so the wait returns normally instead of
    // throwing and the loop sees `closing`.
    boost::system::error_code ec;
    co_await delay->async_wait(asio::redirect_error(asio::use_awaitable, ec));
    delay.reset();
  }
  buffered.clear();
  work.reset();  // the thread ends; Open() may start another run
}

void SocketIoClient::Impl::DeliverEvent(int gen, std::string name, Platform::JsonValue args, std::size_t bytes) {
  // With 8,000,000 bytes waiting, an event of 388,608 bytes still fits and one of 388,609 is
  // dropped.
  if (pendingEvents.load() >= kMaxPendingEvents || pendingBytes.load() + bytes > kMaxPendingBytes) {
    // exchange returns the old value, so one flood gives one warning until the count of waiting
    // events is back at zero.
    if (!floodTold.exchange(true))
      Platform::Log::Warning("[SocketIoClient] Events arrive faster than the game takes them; dropping");
    return;
  }
  ++pendingEvents;
  pendingBytes += bytes;
  queue.Post([weak = weak_from_this(), gen, name = std::move(name), args = std::move(args), bytes] {
    auto self = weak.lock();
    if (!self) return;
    // The counts drop before the generation is compared: they carry over from run to run, and
    // events of an old run must give back their share too.
    if (--self->pendingEvents == 0) self->floodTold = false;
    self->pendingBytes -= bytes;
    if (self->generation != gen) return;
    auto it = self->handlers.find(name);
    if (it != self->handlers.end()) {
      // An event registered with an empty function is ignored without a log line.
      if (it->second) it->second(args);
    } else if (self->loggedNames.size() < kMaxLoggedNames && self->loggedNames.insert(name).second) {
      Platform::Log::Info("[SocketIoClient] No handler for the event \"" + name + "\"; dropped");
    }
  });
}

SocketIoClient::SocketIoClient(SocketOptions options, MainThreadQueue& queue)
    : impl_(std::make_shared<Impl>(std::move(options), queue)) {
  std::string error;
  impl_->endpoint = Protocol::ParseEndpoint(impl_->options.url, &error);
  // A bad address does not throw: the endpoint stays empty and Open() returns without doing
  // anything.
  if (!impl_->endpoint)
    Platform::Log::Error("[SocketIoClient] Unusable server address \"" + impl_->options.url + "\": " + error);
  boost::system::error_code ec;
  impl_->tls.set_default_verify_paths(ec);
  if (ec) Platform::Log::Warning("[SocketIoClient] The system's certificates could not be loaded: " + ec.message());
  if (!impl_->options.extraCaFile.empty()) {
    impl_->tls.load_verify_file(impl_->options.extraCaFile, ec);
    if (ec) Platform::Log::Warning("[SocketIoClient] Cannot read the certificates " + impl_->options.extraCaFile);
  }
  impl_->tls.set_verify_mode(asio::ssl::verify_peer);
  // Comes last because the network thread uses the TLS context, which must be fully configured by
  // then.
  if (impl_->options.autoConnect) Open();
}

SocketIoClient::~SocketIoClient() {
  // Whatever the handlers refer to may be gone already: a destroyed client calls none. Nothing
  // may escape a destructor: a failure to stop the thread ends the process, as it would anyway.
  try {
    impl_->onDisconnect = nullptr;
    Close();
    // Work posted to io holds a plain reference to the Impl, so the thread has to end before impl_
    // is released.
    if (impl_->thread.joinable()) impl_->thread.join();
  } catch (...) {
    std::terminate();
  }
}

void SocketIoClient::Open() {
  Impl& d = *impl_;
  if (d.open || !d.endpoint) return;
  // Blocks the caller until that run has finished.
  if (d.thread.joinable()) d.thread.join();  // the last run is saying goodbye
  d.open = true;
  d.state = State::Connecting;
  int gen = ++d.generation;
  // Work posted after the last run ended (a Close, emits) settles here, with no thread running,
  // so it cannot touch the new run.
  d.io.restart();
  // A context whose run() has returned is stopped and would run nothing without the restart before
  // this; the poll can leave it stopped again, hence the second one.
  d.io.poll();
  d.io.restart();
  // Has to follow the poll: work left from a Close sets this to true, and the new run would end
  // before its first attempt.
  d.closing = false;
  d.work.emplace(d.io.get_executor());
  asio::co_spawn(d.io, d.Run(gen), asio::detached);
  d.thread = std::thread([&d] { d.io.run(); });
}

void SocketIoClient::Close() {
  Impl& d = *impl_;
  if (!d.open) return;
  d.open = false;
  // Silences whatever the ending run has already posted or still will.
  ++d.generation;
  // Read before the state changes; a client that was still connecting closes without a disconnect
  // call.
  bool wasConnected = d.state == State::Connected;
  d.state = State::Disconnected;
  asio::post(d.io, [&d] {
    d.closing = true;
    if (d.delay) d.delay->cancel();
    if (d.session) d.session->Goodbye();
    d.buffered.clear();
    d.work.reset();
  });
  // Called once the client's state is fully closed, so the handler may call Open() again.
  if (wasConnected && d.onDisconnect) d.onDisconnect("io client disconnect");
}

void SocketIoClient::On(const std::string& event, std::function<void(const Platform::JsonValue&)> handler) {
  impl_->handlers[event] = std::move(handler);
}

void SocketIoClient::OnConnect(std::function<void()> handler) { impl_->onConnect = std::move(handler); }

void SocketIoClient::OnDisconnect(std::function<void(const std::string&)> handler) {
  impl_->onDisconnect = std::move(handler);
}

void SocketIoClient::OnConnectError(std::function<void(const std::string&)> handler) {
  impl_->onConnectError = std::move(handler);
}

void SocketIoClient::Emit(const std::string& event, const Platform::JsonValue& args) {
  Impl& d = *impl_;
  if (!d.open) {
    Platform::Log::Info("[SocketIoClient] Not open; dropped the event \"" + event + "\"");
    return;
  }
  // Encoded on the caller's thread, so `args` need not outlive this call.
  asio::post(d.io, [&d, packet = Protocol::EncodeEvent(event, args)]() mutable {
    if (d.closing) return;
    if (d.session && d.session->Connected()) {
      // Passed without a move, so the packet is still whole for the buffer if Send refuses it.
      if (d.session->Send(packet)) return;
    }
    // At the limit the oldest packet makes room, so the newest are the ones kept.
    if (d.buffered.size() >= kMaxBufferedEmits) {
      Platform::Log::Warning("[SocketIoClient] Too many events waiting for the connection; dropped the oldest");
      d.buffered.pop_front();
    }
    d.buffered.push_back(std::move(packet));
  });
}

// Changes on the network side show here only after the main loop has drained the queue.
SocketIoClient::State SocketIoClient::GetState() const { return impl_->state; }

// Reads "polling" until a first connection reports its transport, and keeps the last one after a
// disconnect.
std::string SocketIoClient::Transport() const { return impl_->transport; }

}  // namespace Platform::Net
