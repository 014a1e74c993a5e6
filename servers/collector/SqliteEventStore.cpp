// The SQLite event store: WAL journal (readers never block the writer), one transaction per
// batch, the batch id as the key that makes a second delivery a no-op.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <mutex>

#include "EventStore.h"

namespace Collector {

namespace {

// Run at every opening, so each statement must tolerate what already exists. The index has the
// same columns in the same order as the sort in ForEachEvent, which lets SQLite walk it rather
// than sort all events.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS batches (
  id TEXT PRIMARY KEY,
  install TEXT NOT NULL,
  client TEXT NOT NULL,
  received INTEGER NOT NULL,
  events INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS events (
  batch TEXT NOT NULL,
  seq INTEGER NOT NULL,
  install TEXT NOT NULL,
  time INTEGER NOT NULL,
  name TEXT NOT NULL,
  level INTEGER NOT NULL,
  params TEXT NOT NULL,
  PRIMARY KEY (batch, seq)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS events_by_install ON events (install, time, batch, seq);
)sql";

// Owns one prepared statement and finalizes it on every way out of a scope. If preparing fails the
// handle stays null, so test the object before binding or stepping.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  explicit operator bool() const { return statement_ != nullptr; }
  // Parameter indexes start at 1, while the column indexes used for reading start at 0.
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive the call.
  void Text(int index, const std::string& text) { sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT); }
  void Int(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
  int Step() { return sqlite3_step(statement_); }
  // A statement must be reset before it can be bound again, and a reset alone would keep the old
  // values.
  void Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

class SqliteEventStore final : public EventStore {
 public:
  // Takes over the connection and closes it in the destructor.
  explicit SqliteEventStore(sqlite3* db) : db_(db) {}
  ~SqliteEventStore() override { sqlite3_close(db_); }

  StoreOutcome Store(const Batch& batch) override {
    // The transaction and the change count belong to the connection, which all callers share, so
    // one Store must finish before another begins.
    std::lock_guard lock(mutex_);
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
    // halfway through the inserts. On failure no transaction is open and there is nothing to roll
    // back.
    if (!Exec("BEGIN IMMEDIATE")) return StoreOutcome::Failed;
    // In calls such as rollback(Report(...)) the argument is evaluated first, so the log shows the
    // error of the failed step before ROLLBACK replaces it.
    auto rollback = [&](StoreOutcome outcome) {
      Exec("ROLLBACK");
      return outcome;
    };
    Statement addBatch(db_, "INSERT OR IGNORE INTO batches (id, install, client, received, events) VALUES (?, ?, ?, ?, ?)");
    if (!addBatch) return rollback(Report("preparing"));
    addBatch.Text(1, batch.id);
    addBatch.Text(2, batch.install);
    addBatch.Text(3, batch.client);
    addBatch.Int(4, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    addBatch.Int(5, std::int64_t(batch.events.size()));
    if (addBatch.Step() != SQLITE_DONE) return rollback(Report("recording the batch"));
    // An id already present makes OR IGNORE skip the insert and still end with SQLITE_DONE; only
    // the change count of 0 tells it from a new batch.
    if (sqlite3_changes(db_) == 0) return rollback(StoreOutcome::Duplicate);

    Statement addEvent(db_, "INSERT INTO events (batch, seq, install, time, name, level, params) VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!addEvent) return rollback(Report("preparing"));
    for (std::size_t i = 0; i < batch.events.size(); ++i) {
      const auto& e = batch.events[i];
      addEvent.Text(1, batch.id);
      // The position in the batch completes the primary key and keeps the sent order among events
      // of a batch with equal times.
      addEvent.Int(2, std::int64_t(i));
      addEvent.Text(3, batch.install);
      addEvent.Int(4, e.time);
      addEvent.Text(5, e.name);
      addEvent.Int(6, e.level);
      addEvent.Text(7, e.params);
      if (addEvent.Step() != SQLITE_DONE) return rollback(Report("storing an event"));
      addEvent.Reset();
    }
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail, so it
    // is rolled back too.
    if (!Exec("COMMIT")) return rollback(StoreOutcome::Failed);
    return StoreOutcome::Stored;
  }

  void ForEachEvent(const std::function<void(const StoredEvent&)>& visit) override {
    // Held during the visits as well: a visitor that calls back into this store would deadlock,
    // and a slow one holds up Store.
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT install, time, name, params, level FROM events ORDER BY install, time, batch, seq");
    if (!query) return;
    std::string install, name, params;
    while (query.Step() == SQLITE_ROW) {
      // SQLite's text pointers last only until the next step, so the values are copied. The
      // visitor gets references to these three strings and must copy what it wants to keep.
      install.assign(reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0)));
      name.assign(reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 2)));
      params.assign(reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 3)));
      visit(StoredEvent{install, sqlite3_column_int64(query.get(), 1), name, params, sqlite3_column_int(query.get(), 4)});
    }
  }

  std::int64_t EventCount() override {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT COUNT(*) FROM events");
    return query && query.Step() == SQLITE_ROW ? sqlite3_column_int64(query.get(), 0) : 0;
  }

  // Takes no lock, because Store calls it with the mutex already held. OpenSqliteStore also uses
  // it, before anyone else has the store.
  bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::fprintf(stderr, "[Collector] %s failed: %s\n", sql, message ? message : "?");
    sqlite3_free(message);
    return false;
  }

 private:
  StoreOutcome Report(const char* step) {
    std::fprintf(stderr, "[Collector] SQLite failed %s: %s\n", step, sqlite3_errmsg(db_));
    return StoreOutcome::Failed;
  }

  sqlite3* db_;
  std::mutex mutex_;
};

}  // namespace

std::unique_ptr<EventStore> OpenSqliteStore(const std::string& path, std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails; it carries the message and
    // must still be closed.
    error = path + ": " + (db ? sqlite3_errmsg(db) : "cannot be opened");
    sqlite3_close(db);
    return nullptr;
  }
  // Wait up to 5000 ms for a lock held by another connection before reporting busy.
  sqlite3_busy_timeout(db, 5000);
  auto store = std::make_unique<SqliteEventStore>(db);
  // WAL: reports read while batches are written. FULL sync: a batch is on disk before it is
  // acknowledged, since the game deletes its copy on the acknowledgement.
  if (!store->Exec("PRAGMA journal_mode=WAL") || !store->Exec("PRAGMA synchronous=FULL") || !store->Exec(kSchema)) {
    // Read the message before returning, since the return destroys the store and closes the
    // connection with it.
    error = path + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

}  // namespace Collector
