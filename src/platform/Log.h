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
// One line at that level (the text without a line break; the level is prefixed).
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// One line at a level chosen at run time.
void Write(LogLevel level, std::string_view text);
// Where lines go besides stderr; returns the previous sink. Lines below the echo level are not
// printed to stderr (tests keep stderr quiet).
using Sink = std::function<void(const LogEntry&)>;
Sink SetSink(Sink sink);
// Whether lines are also printed to stderr.
void SetEcho(bool echo);
}  // namespace Log

// Captures every line written while it lives (thread-safe), for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  // Every line captured so far, oldest first.
  std::vector<LogEntry> Entries() const;
  // Whether a captured line (of that level) holds `fragment`.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  // How many captured lines hold `fragment`.
  int Count(std::string_view fragment) const;
  // Forgets the lines captured so far.
  void Clear();

 private:
  struct State;
  State* state_;
  Log::Sink previous_;
};

}  // namespace Platform
