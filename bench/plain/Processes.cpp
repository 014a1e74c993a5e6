/*
 * Starts the processes a window benchmark needs and measures them. The display object launches
 * Xvfb, waits for its socket and stops the server on destruction, so it must outlive the children
 * drawing on it. Its child environment names that display, or SDL's offscreen driver when the
 * server did not start, and is meant to be handed to the run function, which blocks until the
 * child ends.
 */
#include "plain/Processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

extern char** environ;

namespace Bench {

namespace {

// The result borrows each string's buffer and ends in the null that exec-style arrays need, so the
// strings must stay alive and unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  // Numbers run from 100 to 499: process 12345 gives 345 + 100, so ":445".
  name_ = ":" + std::to_string(100 + getpid() % 400);
  std::vector<std::string> args = {"Xvfb", name_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
  auto argv = Pointers(args);
  if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = 0;
    std::fprintf(stderr, "no Xvfb (scripts/deps.sh installs it): windows open on SDL's offscreen driver\n");
    return;
  }
  // The server takes a moment to listen; a child started earlier finds no display.
  std::string socket = "/tmp/.X11-unix/X" + name_.substr(1);
  // Waits at most 100 times 50 ms, about 5 seconds, then carries on even without the socket.
  for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::vector<std::string> VirtualDisplay::ChildEnvironment() const {
  std::vector<std::string> env;
  bool audioSet = false;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    // Inherited values are dropped so the ones added below are the only entries for these names.
    if (v.starts_with("DISPLAY=") || v.starts_with("SDL_VIDEODRIVER=")) continue;
    audioSet = audioSet || v.starts_with("SDL_AUDIODRIVER=");
    env.emplace_back(v);
  }
  if (Ok()) {
    env.push_back("DISPLAY=" + name_);
    env.push_back("SDL_VIDEODRIVER=x11");
  } else {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  if (!audioSet) env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

ChildRun RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  std::vector<std::string> args = argv, env = environment;
  auto argp = Pointers(args), envp = Pointers(env);
  ChildRun run;
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argp.data(), envp.data()) != 0) {
    std::fprintf(stderr, "could not start %s\n", args[0].c_str());
    return run;
  }
  int status = 0;
  rusage usage{};
  // Reaps the child and gets the usage of this one alone, so an earlier, larger child cannot raise
  // its peak.
  wait4(pid, &status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Linux reports the peak in kilobytes: 204800 becomes 200.
  run.peakMb = double(usage.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) std::fprintf(stderr, "%s ended with status %d\n", args[0].c_str(), status);
  return run;
}

}  // namespace Bench
