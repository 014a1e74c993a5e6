#pragma once
// The real definitions service, started on a free local port for a test and stopped with
// SIGTERM when the test ends. Its standard output is collected (the request log).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace QuillTest {

class ServiceProcess {
 public:
  explicit ServiceProcess(std::vector<std::string> extraArgs = {}) {
    std::vector<std::string> args = {QUILL_DEFINITIONS_SERVICE, "--host",    "127.0.0.1", "--port", "0", "--index",
                                     QUILL_DEFINITIONS_INDEX,   "--workers", "4"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    reader_ = std::thread([this, fd = out[0]] {
      char buffer[4096];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        std::lock_guard lock(mutex_);
        output_.append(buffer, std::size_t(n));
      }
      ::close(fd);
    });
    // The port is on the line printed once the socket listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        auto at = output_.find("listening on 127.0.0.1:");
        if (at != std::string::npos && output_.find(' ', at + 23) != std::string::npos)
          port_ = std::stoi(output_.substr(at + 23));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ~ServiceProcess() { Stop(); }

  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // SIGTERM, then waits for the exit; the exit status (-1 when it did not end normally).
  int Stop() {
    if (pid_ <= 0) return exitStatus_;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitStatus_;
  }
  std::string Output() {
    std::lock_guard lock(mutex_);
    return output_;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  int exitStatus_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

}  // namespace QuillTest
