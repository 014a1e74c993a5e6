#pragma once
// A one-thread HTTP server on the loopback interface that answers every request with the same
// raw bytes (status line, headers and body, well-formed or not) and then closes the
// connection: what lets the fuzzer play an untrusted server to the real HTTP client.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace QuillFuzz {

class LoopbackServer {
 public:
  LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    port_ = ntohs(address.sin_port);
    std::thread([this] { Serve(); }).detach();  // lives as long as the process
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  void SetAnswer(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    answer_ = bytes;
  }

 private:
  void Serve() {
    for (;;) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      timeval limit{2, 0};
      ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      ReadRequest(client);
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        answer = answer_;
      }
      for (std::size_t sent = 0; sent < answer.size();) {
        ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += std::size_t(n);
      }
      // Closing only our side first lets the client read everything before the connection ends.
      ::shutdown(client, SHUT_WR);
      char sink[512];
      while (::recv(client, sink, sizeof sink, 0) > 0) {}
      ::close(client);
    }
  }

  // The request line, headers and (by its Content-Length) body.
  static void ReadRequest(int client) {
    std::string request;
    char buffer[1024];
    std::size_t headersEnd = std::string::npos;
    while (headersEnd == std::string::npos) {
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, std::size_t(n));
      headersEnd = request.find("\r\n\r\n");
    }
    std::size_t bodyLength = 0;
    if (auto at = request.find("Content-Length: "); at != std::string::npos && at < headersEnd)
      bodyLength = std::strtoul(request.c_str() + at + 16, nullptr, 10);
    while (request.size() < headersEnd + 4 + bodyLength) {
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, std::size_t(n));
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::string answer_;
};

}  // namespace QuillFuzz
