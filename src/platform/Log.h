#pragma once
// The debug log: information, warning and error lines, with a capturing sink for tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Where lines go besides stderr; returns the previous sink. Lines below the echo level are not
// printed to stderr (tests keep stderr quiet).
using Sink = std::function<void(const LogEntry&)>;
Sink SetSink(Sink sink);
void SetEcho(bool echo);
}  // namespace Log

// Captures every line written while it lives (thread-safe), for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogEntry> Entries() const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  struct State;
  State* state_;
  Log::Sink previous_;
};

}  // namespace Platform
