#pragma once
// The byte links under the socket client, plain or TLS: one keep-alive HTTP connection for the
// polling requests and one WebSocket. Only the socket client's own sources include this header
// (it brings in Boost.Beast); every operation is a coroutine on the client's network thread and
// reports failure by throwing boost::system::system_error.
#include <chrono>
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "platform/net/SocketIoProtocol.h"

namespace Platform::Net::Detail {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using Millis = std::chrono::milliseconds;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

// Where links go: the endpoint, its resolved addresses, and the TLS settings when it uses TLS.
struct LinkTarget {
  Protocol::Endpoint endpoint;
  asio::ip::tcp::resolver::results_type addresses;
  asio::ssl::context* tls = nullptr;  // null for plain connections
};

class HttpLink {
 public:
  virtual ~HttpLink() = default;
  // Sends the request and reads the answer, whose body may hold at most `bodyLimit` bytes, all
  // within `timeout`. Connects (again) when needed: a connection idle for a while is replaced
  // before use, since servers drop idle keep-alive connections.
  virtual asio::awaitable<HttpResponse> Exchange(HttpRequest request, std::size_t bodyLimit, Millis timeout) = 0;
  // Aborts whatever is in flight; safe to call at any time, also twice.
  virtual void Close() = 0;
};

class WsLink {
 public:
  virtual ~WsLink() = default;
  // Connects and upgrades the HTTP connection for `target`, within `timeout`; later messages may
  // hold at most `messageLimit` bytes.
  virtual asio::awaitable<void> Handshake(std::string target, std::size_t messageLimit, Millis timeout) = 0;
  virtual asio::awaitable<void> Send(std::string text) = 0;  // one text message
  // The next message; false when it was a binary one.
  virtual asio::awaitable<bool> Receive(std::string& text) = 0;
  virtual void Close() = 0;  // aborts whatever is in flight
};

// Links to `target`, not yet connected (Exchange and Handshake connect).
std::unique_ptr<HttpLink> MakeHttpLink(asio::any_io_executor executor, const LinkTarget& target);
std::unique_ptr<WsLink> MakeWsLink(asio::any_io_executor executor, const LinkTarget& target);

// A request for the endpoint's host.
HttpRequest MakeRequest(http::verb verb, const LinkTarget& target, std::string requestTarget, std::string body = {});

}  // namespace Platform::Net::Detail
