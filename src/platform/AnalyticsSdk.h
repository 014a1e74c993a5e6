#pragma once
// What an analytics SDK gives the game: a logging level, the client version, a start, and the
// recording of events (a name and flat, ordered parameters), plus a flush the app calls when it
// is paused or quits. The game records on the main thread; what the SDK does with the events
// (batching, storage, upload) is its own affair and never reaches the player.
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

using AnalyticsValue = std::variant<std::string, int, float, bool>;  // one parameter's value

struct AnalyticsParam {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;  // in the order they were added
  // The parameter's value, or nullptr when the event has no such parameter.
  const AnalyticsValue* Find(const std::string& param) const;
};

enum class AnalyticsLogLevel { Verbose, Info, Warning, Error };

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void SetLogLevel(AnalyticsLogLevel level) = 0;          // how much the SDK logs
  virtual void SetClientVersion(const std::string& version) = 0;  // the game version the events come from
  virtual void Start() = 0;                                   // begins a session; events recorded before it are kept
  virtual void RecordEvent(const AnalyticsEvent& event) = 0;  // on the main thread, never waiting on the network
  // Writes out whatever is still held in memory before returning.
  virtual void Flush() = 0;
};

// The SDK the game's events go to; null until the app installs one (tests without the app).
AnalyticsSdk* InstalledAnalyticsSdk();
// Installs `sdk` (null removes it); the previous one is flushed and destroyed.
void InstallAnalyticsSdk(std::unique_ptr<AnalyticsSdk> sdk);

}  // namespace Platform
