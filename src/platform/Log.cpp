/*
 * Sends each line to stderr and to one replaceable sink, both chosen by globals under a mutex.
 * LogCapture installs itself as that sink, stores lines under its own mutex and passes them on to
 * the sink it replaced.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace Platform {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
bool g_echo = true;
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  Sink sink;
  bool echo;
  {
    std::lock_guard lock(g_mutex);
    // Copied so the sink runs with the lock released; a sink that logs or calls SetSink would
    // otherwise deadlock.
    sink = g_sink;
    echo = g_echo;
  }
  if (echo) {
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    // The view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", tag, int(text.size()), text.data());
  }
  if (sink) sink(LogEntry{level, std::string(text)});
}
void Info(std::string_view t) { Write(LogLevel::Info, t); }
void Warning(std::string_view t) { Write(LogLevel::Warning, t); }
void Error(std::string_view t) { Write(LogLevel::Error, t); }
Sink SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(sink, g_sink);
  return sink;
}
void SetEcho(bool echo) {
  std::lock_guard lock(g_mutex);
  g_echo = echo;
}
}  // namespace Log

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : state_(new State) {
  State* s = state_;
  previous_ = Log::SetSink([s, this](const LogEntry& e) {
    {
      std::lock_guard lock(s->mutex);
      s->entries.push_back(e);
    }
    // Forwarded after the lock is released, so an outer capture still receives lines written
    // during an inner one.
    if (previous_) previous_(e);
  });
}
LogCapture::~LogCapture() {
  // Puts back the sink found at construction, so nested captures must end in reverse order.
  Log::SetSink(previous_);
  delete state_;
}
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries;
}
bool LogCapture::Contains(std::string_view f) const { return Count(f) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view f) const {
  std::lock_guard lock(state_->mutex);
  for (auto& e : state_->entries)
    if (e.level == level && e.text.find(f) != std::string::npos) return true;
  return false;
}
// Counts lines, not occurrences: "aa" in "aa aa" adds 1. An empty fragment matches every line.
int LogCapture::Count(std::string_view f) const {
  std::lock_guard lock(state_->mutex);
  int n = 0;
  for (auto& e : state_->entries)
    if (e.text.find(f) != std::string::npos) ++n;
  return n;
}
void LogCapture::Clear() {
  std::lock_guard lock(state_->mutex);
  state_->entries.clear();
}

}  // namespace Platform
