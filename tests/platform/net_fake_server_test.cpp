// A scripted raw HTTP server that answers the polling handshake with broken or hostile text:
// the client must log and drop it, never connect on it, never hang the frame, and keep trying.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "platform/Log.h"
#include "platform/net/MainThreadQueue.h"
#include "platform/net/SocketIoClient.h"

namespace {

using Platform::Net::MainThreadQueue;
using Platform::Net::SocketIoClient;

// Answers every request with the same bytes; `stall` keeps the connection open afterwards
// without another byte, as a server that stops half-way through.
class FakeServer {
 public:
  // The port in addr stays 0, so the system picks a free one, and getsockname reads back which.
  // The thread starts last, when the listener and port_ are ready for it.
  FakeServer(std::string answer, bool stall) : answer_(std::move(answer)), stall_(stall) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // The thread is joined before the sockets are closed, since Serve uses listener_ and open_
  // without a lock. Its polls wait 20 ms at most, so it sees stop_ soon.
  ~FakeServer() {
    stop_ = true;
    thread_.join();
    for (int fd : open_) ::close(fd);
    ::close(listener_);
  }
  int Port() const { return port_; }
  int Requests() const { return requests_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      // The request's headers (the handshake is a GET without a body).
      std::string request;
      char chunk[2048];
      // The headers can arrive in pieces, so text is gathered until the blank line. If the client
      // closes early, the request is still counted and an answer attempted.
      while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd c{fd, POLLIN, 0};
        if (::poll(&c, 1, 20) <= 0) continue;
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) break;
        request.append(chunk, std::size_t(n));
      }
      // Counted before the answer goes out: a count of 3 shows that the client came back twice,
      // not that the third answer has arrived.
      ++requests_;
      // MSG_NOSIGNAL turns a connection the client has already closed into an error return;
      // otherwise SIGPIPE would end the test process.
      ssize_t written = ::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      (void)written;
      if (stall_)
        open_.push_back(fd);
      else
        ::close(fd);
    }
  }

  std::string answer_;
  bool stall_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::vector<int> open_;
  std::thread thread_;
};

// The length matches the body (5 for "hello"), so in the cases built with this the HTTP is sound
// and the trouble lies in what it carries.
std::string Http(const std::string& body, const std::string& status = "200 OK") {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         body;
}

TEST(SocketIoHostileServer, BrokenHandshakesAreDroppedWithoutHangingAndRetried) {
  struct Case {
    const char* name;
    std::string answer;
    bool stall;
  };
  const std::string open =
      R"(0{"sid":"abc","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
  // The two over-limit answers pass the 65,536 bytes set below: one promises a body of 50,000,000,
  // the other sends a header of 100,000. The stalled ones stop short with the connection open, so
  // the client's own timeout has to end the attempt.
  const std::vector<Case> cases = {
      {"not a packet", Http("hello"), false},
      {"open without JSON", Http("0"), false},
      {"open with an empty sid", Http(R"(0{"sid":""})"), false},
      {"sid that would change the request", Http(R"(0{"sid":"a b&transport=x"})"), false},
      {"negative ping interval", Http(R"(0{"sid":"x","pingInterval":-5})"), false},
      {"message before open", Http("4hello\x1e" + open), false},
      {"binary open", Http("bAAAA"), false},
      {"server error", Http(R"({"code":0,"message":"Transport unknown"})", "400 Bad Request"), false},
      {"body over the limit", "HTTP/1.1 200 OK\r\nContent-Length: 50000000\r\n\r\n0{", false},
      {"header over the limit", "HTTP/1.1 200 OK\r\nX-Junk: " + std::string(100000, 'j') + "\r\n\r\n", false},
      {"not HTTP", "HELLO\r\n\r\n", false},
      {"stops mid-body", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + open.substr(0, 10), true},
      {"stops mid-headers", "HTTP/1.1 200 OK\r\nContent-Le", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::LogCapture log;
    FakeServer server(c.answer, c.stall);
    MainThreadQueue queue;
    Platform::Net::SocketOptions o;
    o.url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/socket.io/";
    // Three stalled attempts take about 900 ms plus two waits of at most 40 ms, well inside the 5
    // seconds the loop allows.
    o.timeoutMs = 300;
    o.reconnectionDelayMs = 20;
    o.reconnectionDelayMaxMs = 40;
    o.maxIncomingBytes = 64 * 1024;
    int connects = 0;
    auto start = std::chrono::steady_clock::now();
    double slowestDrainMs = 0;
    {
      // Lives in a block of its own, so that it is gone before connects and the log are judged,
      // and before the queue and the server it uses are destroyed.
      SocketIoClient client(o, queue);
      client.OnConnect([&] { ++connects; });
      while (server.Requests() < 3 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        // Each Drain is timed on its own; a total would hide one long stall among many short
        // calls.
        auto t = std::chrono::steady_clock::now();
        queue.Drain();
        slowestDrainMs = std::max(
            slowestDrainMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      EXPECT_EQ(client.GetState(), SocketIoClient::State::Connecting);
    }
    EXPECT_GE(server.Requests(), 3) << "the client keeps trying";
    EXPECT_EQ(connects, 0);
    EXPECT_LT(slowestDrainMs, 5.0) << "the main loop never waits on the network";
    EXPECT_TRUE(log.Contains("[SocketIoClient] Cannot connect")) << "the failure is logged";
  }
}

}  // namespace
