// quillmere-definitions: answers word definitions over HTTP from the definitions index.
//
//   quillmere-definitions [--index FILE] [--host ADDRESS] [--port N] [--workers N]
//                         [--read-timeout-ms N] [--keep-alive-seconds N]
//
// --port 0 picks a free port. The line "[definitions] listening on HOST:PORT ..." is printed
// once the socket accepts connections. SIGTERM or SIGINT stops it: requests in progress finish,
// then it exits with status 0.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "DefinitionServer.h"

namespace {

struct Options {
  std::string index = QUILL_DEFINITIONS_INDEX;
  std::string host = "0.0.0.0";
  int port = 8444;
  DefinitionService::Limits limits;
};

// A whole number in [low, high], or false.
bool Number(const std::string& text, long low, long high, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && !*end && out >= low && out <= high;
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (i + 1 >= argc) return false;
    std::string value = argv[++i];
    long n = 0;
    if (flag == "--index") o.index = value;
    else if (flag == "--host") o.host = value;
    else if (flag == "--port" && Number(value, 0, 65535, n)) o.port = int(n);
    else if (flag == "--workers" && Number(value, 1, 1024, n)) o.limits.workers = std::size_t(n);
    else if (flag == "--read-timeout-ms" && Number(value, 1, 600000, n)) o.limits.readTimeoutMs = int(n);
    else if (flag == "--keep-alive-seconds" && Number(value, 1, 600, n)) o.limits.keepAliveSeconds = int(n);
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: quillmere-definitions [--index FILE] [--host ADDRESS] [--port N] [--workers N] "
                 "[--read-timeout-ms N] [--keep-alive-seconds N]\n");
    return 2;
  }
  std::string error;
  auto index = Definitions::DefinitionIndex::Open(options.index, &error);
  if (!index) {
    std::fprintf(stderr, "[definitions] cannot use the index %s: %s\n", options.index.c_str(), error.c_str());
    return 1;
  }

  // Signals go to one waiting thread only; every thread started after this inherits the mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  // The request log is buffered and flushed often, so that a busy service does not pay a write
  // for every line.
  static char logBuffer[1 << 16];
  std::setvbuf(stdout, logBuffer, _IOFBF, sizeof logBuffer);

  httplib::Server server;
  DefinitionService::Configure(server, *index, options.limits);
  int port = options.port;
  bool bound = port == 0 ? (port = server.bind_to_any_port(options.host)) > 0 : server.bind_to_port(options.host, port);
  if (!bound) {
    std::fprintf(stderr, "[definitions] cannot listen on %s:%d\n", options.host.c_str(), options.port);
    return 1;
  }

  std::atomic<bool> stopping = false;
  std::thread signals([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    stopping = true;
    server.stop();
  });
  std::thread flusher([&] {
    while (!stopping) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      std::fflush(stdout);
    }
  });
  std::printf("[definitions] listening on %s:%d with %zu workers (%zu words%s)\n", options.host.c_str(), port,
              options.limits.workers, index->WordCount(), index->HasOrigins() ? ", with origins" : "");
  std::fflush(stdout);
  bool clean = server.listen_after_bind();
  if (!stopping) {
    // listen ended by itself: wake the signal thread so it can be joined.
    stopping = true;
    pthread_kill(signals.native_handle(), SIGTERM);
  }
  signals.join();
  flusher.join();
  std::printf("[definitions] stopped\n");
  std::fflush(stdout);
  return clean ? 0 : 1;
}
