#pragma once
// Where the collector keeps events. One SQLite file (WAL) serves a studio well into millions of
// events; when one file is outgrown, a PostgreSQL store is the path, behind this same interface
// (batches as a table keyed by id, events keyed by batch and position).
#include <functional>
#include <memory>
#include <string>

#include "Batch.h"

namespace Collector {

enum class StoreOutcome {
  Stored,     // new batch, every event kept
  Duplicate,  // a batch of that id was stored before; nothing changed
  Failed,     // the store could not take it (logged); the sender should try again later
};

// One stored event, for reports.
struct StoredEvent {
  const std::string& install;
  std::int64_t time;
  const std::string& name;
  const std::string& params;
  int level;
};

class EventStore {
 public:
  virtual ~EventStore() = default;
  // All of the batch or nothing.
  virtual StoreOutcome Store(const Batch& batch) = 0;
  // Every event, by install and then in the order it happened.
  virtual void ForEachEvent(const std::function<void(const StoredEvent&)>& visit) = 0;
  virtual std::int64_t EventCount() = 0;
};

// The SQLite store at `path` (made when missing); null, with `error` set, when it cannot be opened.
std::unique_ptr<EventStore> OpenSqliteStore(const std::string& path, std::string& error);

}  // namespace Collector
