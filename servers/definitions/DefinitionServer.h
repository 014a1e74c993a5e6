#pragma once
// The definitions service's HTTP side: routes, limits, the worker pool and the request log.
//   GET /?define=WORD&lang=en  200 with the entries, 404 with [] for a word the index does not
//                              know, 400 with [] for a request that fails the checks
//   GET /healthz               200 "ok"
#include <httplib.h>

#include <cstddef>

#include "definitions/DefinitionIndex.h"

namespace DefinitionService {

struct Limits {
  std::size_t workers = 16;        // fixed pool; connections beyond it wait their turn
  int readTimeoutMs = 5000;        // a request that stops arriving part-way is dropped after this
  int writeTimeoutSeconds = 5;
  // How long an open connection may wait for its next request (a new one for its first, so a
  // client that connects and sends nothing is dropped after this); also how long a stop may wait
  // for idle connections.
  int keepAliveSeconds = 2;
  std::size_t keepAliveRequests = 1000;
  std::size_t maxBodyBytes = 1024; // a GET has no body; anything longer is refused with 413
  std::size_t answerCacheBytes = std::size_t(64) << 20;  // answers kept once built (see AnswerCache)
};

// Sets up `server` on `index` (which must outlive it). Every answered request writes one line
// to standard output: method, path, the checked word, status, body size and time taken.
void Configure(httplib::Server& server, const Definitions::DefinitionIndex& index, const Limits& limits);
// The same limits and pool without the routes: what the benchmarks' floor server shares.
void ApplyLimits(httplib::Server& server, const Limits& limits);

}  // namespace DefinitionService
