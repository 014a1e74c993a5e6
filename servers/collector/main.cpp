// quillmere-collector: takes the game's analytics batches and keeps them in an SQLite file.
//   quillmere-collector --db FILE [--host ADDRESS] [--port N]
// Listens on 127.0.0.1:8088 unless told otherwise; put it behind a TLS proxy to take batches
// from the open internet.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CollectorServer.h"
#include "EventStore.h"

namespace {
Collector::CollectorServer* running = nullptr;
extern "C" void OnStop(int) {
  if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
  std::string db, host = "127.0.0.1";
  int port = 8088;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--db" && hasValue) db = argv[++i];
    else if (a == "--host" && hasValue) host = argv[++i];
    else if (a == "--port" && hasValue) port = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: quillmere-collector --db FILE [--host ADDRESS] [--port N]\n");
      return 2;
    }
  }
  if (db.empty() || port < 0 || port > 65535) {
    std::fprintf(stderr, "usage: quillmere-collector --db FILE [--host ADDRESS] [--port N]\n");
    return 2;
  }
  std::string error;
  auto store = Collector::OpenSqliteStore(db, error);
  if (!store) {
    std::fprintf(stderr, "quillmere-collector: %s\n", error.c_str());
    return 1;
  }
  Collector::CollectorServer server(*store);
  int bound = server.Bind(host, port);
  if (bound < 0) {
    std::fprintf(stderr, "quillmere-collector: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  running = &server;
  std::signal(SIGINT, OnStop);
  std::signal(SIGTERM, OnStop);
  std::printf("quillmere-collector: listening on http://%s:%d/v1/batches, storing in %s\n", host.c_str(), bound, db.c_str());
  std::fflush(stdout);
  server.Serve();
  running = nullptr;
  return 0;
}
