#pragma once
// Gameplay events for the analytics SDK: a name and flat, ordered parameters. Senders record
// through here; the events go to the SDK the app installed (none in tests without the app) and
// the last few are kept in memory for tests and the state dump.
#include <deque>
#include <string>

#include "platform/AnalyticsSdk.h"

using AnalyticsParam = Platform::AnalyticsParam;
using AnalyticsEvent = Platform::AnalyticsEvent;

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
