/*
 * Runs a real collector inside the test process: a temporary folder holds the database, and a
 * thread serves requests while the test posts to it or reads the store directly. The constructor
 * opens everything and the destructor closes it before deleting the folder.
 */
#pragma once
// A collector serving a fresh SQLite file on a free local port, for as long as the fixture lives.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "CollectorServer.h"
#include "EventStore.h"

namespace QuillTest {

class RunningCollector {
 public:
  RunningCollector() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-collector-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    dbPath_ = folder_ + "/events.db";
    Open();
  }
  ~RunningCollector() {
    Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Stops and starts again on the same file (a restarted collector).
  void Restart() {
    Close();
    Open();
  }

  const std::string& DbPath() const { return dbPath_; }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/batches"; }
  Collector::EventStore& Store() { return *store_; }

  httplib::Result Post(const std::string& body, const std::string& type = "application/json") {
    httplib::Client client("127.0.0.1", port_);
    return client.Post("/v1/batches", body, type.c_str());
  }

 private:
  void Open() {
    std::string error;
    store_ = Collector::OpenSqliteStore(dbPath_, error);
    ASSERT_TRUE(store_) << error;
    server_ = std::make_unique<Collector::CollectorServer>(*store_);
    // Port 0 lets the system choose, so a restart may change the port: read Port() and Url() again
    // after Restart().
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Serve(); });
    ASSERT_TRUE(server_->WaitUntilServing());
  }
  // The order matters: Stop lets Serve return so that the thread can be joined, and the server
  // goes before the store it refers to.
  void Close() {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    store_.reset();
  }

  std::string folder_, dbPath_;
  std::unique_ptr<Collector::EventStore> store_;
  std::unique_ptr<Collector::CollectorServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace QuillTest
