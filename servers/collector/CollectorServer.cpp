/*
 * Connects HTTP requests to the parser and the store. A posted batch passes the content type
 * check, then ParseBatch, then EventStore::Store, and each outcome is turned into a status and a
 * small JSON body. The constructor sets up the routes, after which Bind must succeed before Serve
 * blocks, and Stop ends it from another thread. The store is held by reference and must outlive
 * the server.
 */
#include "CollectorServer.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "Batch.h"
#include "EventStore.h"

namespace Collector {

namespace {

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

bool IsJsonType(const std::string& type) {
  // The prefix is 16 characters long, so type[16] is the first one after it: "application/json;
  // charset=utf-8" passes and "application/jsonp" does not.
  return type.rfind("application/json", 0) == 0 && (type.size() == 16 || type[16] == ';');
}

}  // namespace

CollectorServer::CollectorServer(EventStore& store) : store_(store), server_(std::make_unique<httplib::Server>()) {
  server_->set_payload_max_length(kMaxBodyBytes);
  server_->set_read_timeout(10, 0);
  server_->Get("/health", [](const httplib::Request&, httplib::Response& response) { response.set_content("ok", "text/plain"); });
  server_->Post("/v1/batches", [this](const httplib::Request& request, httplib::Response& response) {
    if (!IsJsonType(request.get_header_value("Content-Type")))
      return Answer(response, 415, {{"error", "batches are sent as application/json"}});
    std::string error;
    auto batch = ParseBatch(request.body, error);
    if (!batch) return Answer(response, 400, {{"error", error}});
    switch (store_.Store(*batch)) {
      case StoreOutcome::Stored:
        return Answer(response, 200, {{"ack", batch->id}, {"stored", batch->events.size()}, {"duplicate", false}});
      case StoreOutcome::Duplicate:
        // A repeat is acknowledged like a first delivery, so a sender that lost the earlier answer
        // can stop resending.
        return Answer(response, 200, {{"ack", batch->id}, {"stored", 0}, {"duplicate", true}});
      case StoreOutcome::Failed:
        return Answer(response, 503, {{"error", "storage"}});
    }
  });
  // A body past the limit never reaches the handler; say why rather than a bare status.
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    // This handler also runs for the 400, 415 and 503 answers made above; testing for 413 leaves
    // their bodies as they are.
    if (response.status == 413) Answer(response, 413, {{"error", "the batch is too large"}});
  });
}

CollectorServer::~CollectorServer() { Stop(); }

int CollectorServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

void CollectorServer::Serve() { server_->listen_after_bind(); }

bool CollectorServer::WaitUntilServing() const {
  // Up to 5000 sleeps of a millisecond, so at least five seconds before giving up.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server_->is_running();
}

void CollectorServer::Stop() {
  if (server_) server_->stop();
}

}  // namespace Collector
