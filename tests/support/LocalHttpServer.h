#pragma once
// Servers on free local ports for the HTTP tests: a real HTTP server (routes set by the test),
// and a raw one that answers every connection with fixed bytes (or never answers), for the
// replies no well-behaved server gives. Plus a scene that drains the network queue each frame,
// so routine requests can run as in the game.
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/net/MainThreadQueue.h"

namespace QuillTest {

class LocalHttpServer {
 public:
  httplib::Server server;

  // Set the routes on `server`, then Start().
  void Start() {
    // One request per connection: a connection kept alive would hold the server's stop.
    server.set_keep_alive_max_count(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  std::thread thread_;
};

// Every connection gets `reply` (then the connection closes); with no reply, the connection is
// read and held open without a word, until the server goes.
class RawServer {
 public:
  explicit RawServer(std::optional<std::string> reply) : reply_(std::move(reply)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listen_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listen_);
  }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // The head of every request received so far (request line and headers).
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listen_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 1000) <= 0) break;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      if (!reply_) {
        held_.push_back(fd);
        continue;
      }
      ::send(fd, reply_->data(), reply_->size(), MSG_NOSIGNAL);
      ::close(fd);
    }
  }
  std::optional<std::string> reply_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A port nothing listens on: connections to it are refused.
inline std::string RefusedUrl() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

// A scene whose frames hand the network's answers to the main loop, with one component to own
// routines; frames are paced to the wall clock so answers can arrive.
class NetLoop {
 public:
  class Host : public Platform::Component {};
  Platform::Scene scene;
  Host* host = nullptr;
  double longestFrameMs = 0;

  NetLoop() {
    scene.MakeCurrent();
    Platform::Net::MainQueue().Clear();
    hook_ = scene.AddHook(Platform::FramePhase::Input, [](float) { Platform::Net::MainQueue().Drain(); });
    host = scene.CreateObject("host")->AddComponent<Host>();
    scene.Tick(1 / 60.f);
  }
  ~NetLoop() {
    scene.RemoveHook(hook_);
    Platform::Net::MainQueue().Clear();
  }
  // Runs frames until `done` holds or `seconds` of wall time have gone; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds = 5) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      const auto start = Clock::now();
      scene.Tick(1 / 60.f);
      longestFrameMs =
          std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

 private:
  Platform::Scene::HookId hook_ = 0;
};

}  // namespace QuillTest
