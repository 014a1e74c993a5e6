/*
 * Passes analytics calls to the installed SDK, or skips that step when there is none, and keeps a
 * bounded in-memory history of events either way.
 */
#include "services/Analytics.h"

namespace {
// Built on first use, so an event recorded during static initialisation still finds a live deque.
std::deque<AnalyticsEvent>& HistoryStore() {
  static std::deque<AnalyticsEvent> history;
  return history;
}
bool started = false;
}  // namespace

void Analytics::SetErrorOnlyLogging() {
  if (auto* sdk = Platform::InstalledAnalyticsSdk()) sdk->SetLogLevel(Platform::AnalyticsLogLevel::Error);
}

void Analytics::SetClientVersion(const std::string& version) {
  if (auto* sdk = Platform::InstalledAnalyticsSdk()) sdk->SetClientVersion(version);
}

void Analytics::Start() {
  started = true;
  if (auto* sdk = Platform::InstalledAnalyticsSdk()) sdk->Start();
}

bool Analytics::Started() { return started; }

void Analytics::RecordEvent(AnalyticsEvent event) {
  // The SDK must get the event before it is moved into the history below.
  if (auto* sdk = Platform::InstalledAnalyticsSdk()) sdk->RecordEvent(event);
  auto& history = HistoryStore();
  // Makes room first: event 257 pushes out event 1.
  if (history.size() >= kHistoryLength) history.pop_front();
  history.push_back(std::move(event));
}

const std::deque<AnalyticsEvent>& Analytics::History() { return HistoryStore(); }
void Analytics::ClearHistory() { HistoryStore().clear(); }
