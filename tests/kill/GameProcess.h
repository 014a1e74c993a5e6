#pragma once
// The game binary run headless on a data folder, offline and with no advertisements ready,
// driven through `--script -`: commands go to its standard input, its state lines come back on
// its standard output, and its log goes to a file.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace QuillKill {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The game binary headless on a data folder, with its standard input and output on pipes.
class GameProcess {
 public:
  GameProcess(const std::string& binary, const std::string& content, const std::string& dataDir,
              const std::string& logPath) {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]), ::close(in[1]);
      return;
    }
    ::signal(SIGPIPE, SIG_IGN);  // writing to a game already killed must not end this program
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (log >= 0) ::dup2(log, 2);
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::execl(binary.c_str(), binary.c_str(), "--headless", "--offline", "--ads", "none", "--content", content.c_str(),
              "--data-dir", dataDir.c_str(), "--script", "-", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    Kill();
    if (toGame_ >= 0) ::close(toGame_);
    if (fromGame_ >= 0) ::close(fromGame_);
  }

  bool Started() const { return pid_ > 0; }

  bool Send(const std::string& lines) {
    size_t done = 0;
    while (done < lines.size()) {
      ssize_t n = ::write(toGame_, lines.data() + done, lines.size() - done);
      if (n <= 0) return false;
      done += size_t(n);
    }
    return true;
  }

  // The next line the game prints; nothing when it ends or prints nothing before `until`.
  std::optional<std::string> ReadLine(Clock::time_point until) {
    for (;;) {
      if (auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0 || fromGame_ < 0) return std::nullopt;
      pollfd p{fromGame_, POLLIN, 0};
      if (::poll(&p, 1, int(std::min<long long>(left, 1000))) <= 0) continue;
      char chunk[65536];
      ssize_t n = ::read(fromGame_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, size_t(n));
    }
  }

  // The next state line (a JSON object), skipping anything else; nothing by `until`.
  std::optional<Json> ReadState(Clock::time_point until) {
    while (auto line = ReadLine(until)) {
      if (line->empty() || (*line)[0] != '{') continue;
      Json state = Json::parse(*line, nullptr, false);
      if (!state.is_discarded()) return state;
    }
    return std::nullopt;
  }

  int Pid() const { return pid_; }

  // Ends its input, waits for it to end and returns its wait status (-1 when it was not running).
  int Finish() {
    if (pid_ <= 0) return -1;
    if (toGame_ >= 0) ::close(toGame_);
    toGame_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  // SIGKILL, and the process reaped.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  std::string buffer_;
};

}  // namespace QuillKill
