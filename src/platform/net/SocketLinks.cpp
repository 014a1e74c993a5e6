/*
 * Runs HTTP exchanges and WebSocket messages over Boost.Beast streams, with each link class
 * written once and instantiated for plain TCP and for TLS. The two factories choose the stream
 * type by whether the target has a TLS context, and both links then open their connection through
 * Connect. The HTTP link connects inside Exchange and keeps the stream for the next request; the
 * WebSocket link connects in Handshake, which has to finish before Send or Receive. Links hold a
 * reference to their LinkTarget, so the target must outlive them.
 */
#include "platform/net/SocketLinks.h"

#include <optional>
#include <type_traits>

#include <boost/asio/connect.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <openssl/ssl.h>

namespace Platform::Net::Detail {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::use_awaitable;
using TcpStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kUserAgent = "Quillmere";
// Node's HTTP server closes keep-alive connections idle for five seconds; one idle for two is
// not reused, so a request never races that close.
constexpr auto kIdleReuse = std::chrono::seconds(2);

// The choice has to be made at compile time, since the two constructors take different arguments.
// The TLS branch dereferences target.tls, which the factories check before they pick TlsStream.
template <class S>
S MakeStream(asio::any_io_executor executor, const LinkTarget& target) {
  if constexpr (std::is_same_v<S, TlsStream>)
    return S(executor, *target.tls);
  else
    return S(executor);
}

// TCP connect, then for TLS the handshake with the name checked (SNI for names, not addresses).
template <class S>
asio::awaitable<void> Connect(S& stream, const LinkTarget& target, Millis timeout) {
  auto& tcp = beast::get_lowest_layer(stream);
  // One deadline spans the TCP connect and the TLS handshake; when it passes, the pending step
  // fails and the coroutine throws.
  tcp.expires_after(timeout);
  co_await tcp.async_connect(target.addresses, use_awaitable);
  tcp.socket().set_option(asio::ip::tcp::no_delay(true));
  if constexpr (std::is_same_v<S, TlsStream>) {
    const std::string& host = target.endpoint.host;
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    if (ec && !SSL_set_tlsext_host_name(stream.native_handle(), host.c_str()))
      throw boost::system::system_error(asio::error::invalid_argument, "server name indication");
    // Both settings must come before the handshake: verify_peer makes an unverified certificate
    // chain fail it, and the callback also requires the certificate to match the host.
    stream.set_verify_mode(asio::ssl::verify_peer);
    stream.set_verify_callback(asio::ssl::host_name_verification(host));
    co_await stream.async_handshake(asio::ssl::stream_base::client, use_awaitable);
  }
  // Lifted so that the caller sets its own limits next: Exchange starts a new deadline, and the
  // WebSocket stream runs its own timers, which this one would cut across.
  tcp.expires_never();
}

template <class S>
class HttpLinkT final : public HttpLink {
 public:
  HttpLinkT(asio::any_io_executor executor, const LinkTarget& target) : executor_(executor), target_(target) {}

  asio::awaitable<HttpResponse> Exchange(HttpRequest request, std::size_t bodyLimit, Millis timeout) override {
    // Without this check, an exchange on a closed link would simply open a new connection below.
    if (closed_) throw boost::system::system_error(asio::error::operation_aborted);
    // Exchanges on one link never overlap, so nothing waits on a stream replaced here.
    if (stream_ && (stale_ || Clock::now() - lastUse_ > kIdleReuse)) stream_.reset();
    if (!stream_) {
      stale_ = false;
      stream_.emplace(MakeStream<S>(executor_, target_));
      // Bytes left over from the previous connection would otherwise be parsed as the start of the
      // next answer.
      buffer_.clear();
      co_await Connect(*stream_, target_, timeout);
    }
    auto& tcp = beast::get_lowest_layer(*stream_);
    tcp.expires_after(timeout);
    co_await http::async_write(*stream_, request, use_awaitable);
    http::response_parser<http::string_body> parser;
    // A header over 16384 bytes, or a body over bodyLimit, makes the read throw.
    parser.header_limit(16 * 1024);
    parser.body_limit(bodyLimit);
    co_await http::async_read(*stream_, buffer_, parser, use_awaitable);
    tcp.expires_never();
    lastUse_ = Clock::now();
    HttpResponse response = parser.release();
    // An HTTP/1.1 answer with "Connection: close" ends up here; the stream stays until the next
    // Exchange replaces it.
    if (!response.keep_alive()) stale_ = true;
    co_return response;
  }

  void Close() override {
    closed_ = true;
    // Closing the socket makes pending operations finish with an error, which is thrown in the
    // coroutine awaiting them.
    if (stream_) beast::get_lowest_layer(*stream_).close();
  }

 private:
  asio::any_io_executor executor_;
  const LinkTarget& target_;
  std::optional<S> stream_;
  bool stale_ = false;   // the server will not take another request on this connection
  bool closed_ = false;  // the link is done
  beast::flat_buffer buffer_;
  Clock::time_point lastUse_;
};

template <class S>
class WsLinkT final : public WsLink {
 public:
  WsLinkT(asio::any_io_executor executor, const LinkTarget& target)
      : target_(target), ws_(MakeStream<S>(executor, target)) {}

  asio::awaitable<void> Handshake(std::string target, std::size_t messageLimit, Millis timeout) override {
    co_await Connect(ws_.next_layer(), target_, timeout);
    websocket::stream_base::timeout t{};
    t.handshake_timeout = timeout;
    t.idle_timeout = websocket::stream_base::none();  // the Engine.IO heartbeat watches the link
    t.keep_alive_pings = false;
    ws_.set_option(t);
    // The decorator edits the upgrade request, so it has to be in place before the handshake sends
    // it.
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& r) { r.set(http::field::user_agent, kUserAgent); }));
    ws_.read_message_max(messageLimit);
    co_await ws_.async_handshake(target_.endpoint.HostHeader(), target, use_awaitable);
  }

  asio::awaitable<void> Send(std::string text) override {
    ws_.text(true);
    // The buffer only points at the text, which stays alive because the coroutine owns its
    // by-value parameter. Beast allows one write at a time, so each Send must finish before the
    // next.
    co_await ws_.async_write(asio::buffer(text), use_awaitable);
  }

  asio::awaitable<bool> Receive(std::string& text) override {
    beast::flat_buffer buffer;
    // Completes with a whole message, however many frames it came in; one over the limit set in
    // Handshake throws instead.
    co_await ws_.async_read(buffer, use_awaitable);
    text = beast::buffers_to_string(buffer.data());
    co_return ws_.got_text();
  }

  void Close() override { beast::get_lowest_layer(ws_).close(); }

 private:
  const LinkTarget& target_;
  websocket::stream<S> ws_;
};

}  // namespace

std::unique_ptr<HttpLink> MakeHttpLink(asio::any_io_executor executor, const LinkTarget& target) {
  if (target.tls) return std::make_unique<HttpLinkT<TlsStream>>(executor, target);
  return std::make_unique<HttpLinkT<TcpStream>>(executor, target);
}

std::unique_ptr<WsLink> MakeWsLink(asio::any_io_executor executor, const LinkTarget& target) {
  if (target.tls) return std::make_unique<WsLinkT<TlsStream>>(executor, target);
  return std::make_unique<WsLinkT<TcpStream>>(executor, target);
}

HttpRequest MakeRequest(http::verb verb, const LinkTarget& target, std::string requestTarget, std::string body) {
  HttpRequest request{verb, requestTarget, 11};
  request.set(http::field::host, target.endpoint.HostHeader());
  request.set(http::field::user_agent, kUserAgent);
  request.keep_alive(true);
  // Only a POST carries the body; for other verbs the argument is ignored. prepare_payload derives
  // Content-Length from the body, so it must follow the assignment: "2probe" gives 6.
  if (verb == http::verb::post) {
    request.set(http::field::content_type, "text/plain;charset=UTF-8");
    request.body() = std::move(body);
    request.prepare_payload();
  }
  return request;
}

}  // namespace Platform::Net::Detail
