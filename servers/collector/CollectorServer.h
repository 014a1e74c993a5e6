#pragma once
// The collector's HTTP side: POST /v1/batches takes one JSON batch and answers
//   200 {"ack": ID, "stored": N, "duplicate": false}   kept (or, "duplicate": true, kept before)
//   400 {"error": ...}                                  malformed; never worth sending again
//   413, 415                                            too large; not JSON
//   503 {"error": "storage"}                            the store failed; try again later
// and GET /health answers "ok".
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace Collector {

class EventStore;

class CollectorServer {
 public:
  explicit CollectorServer(EventStore& store);
  ~CollectorServer();
  CollectorServer(const CollectorServer&) = delete;
  CollectorServer& operator=(const CollectorServer&) = delete;

  // Binds `host`; port 0 picks a free one. Returns the port, or -1 when it cannot bind.
  int Bind(const std::string& host, int port);
  // Serves until Stop (blocking).
  void Serve();
  // Waits (up to a few seconds) until Serve is taking connections: a Stop before that would
  // be missed, and Serve would then run on.
  bool WaitUntilServing() const;
  void Stop();

 private:
  EventStore& store_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace Collector
