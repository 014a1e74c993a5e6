#pragma once
// Gameplay events for the analytics SDK: a name and flat, ordered parameters.
//
// Minimal first version: no SDK is attached yet, so events are kept in a short in-memory
// history (newest last) that the SDK binding will forward instead.
#include <deque>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int, float, bool> value;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  // The parameter's value, or nullptr when the event has no such parameter.
  const std::variant<std::string, int, float, bool>* Find(const std::string& param) const;
};

class Analytics {
 public:
  static constexpr size_t kHistoryLength = 256;

  static void SetErrorOnlyLogging();
  static void SetClientVersion(const std::string& version);
  static void Start();
  static bool Started();
  static void RecordEvent(AnalyticsEvent event);

  static const std::deque<AnalyticsEvent>& History();
  static void ClearHistory();
};
