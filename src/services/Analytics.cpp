#include "services/Analytics.h"

namespace {
std::deque<AnalyticsEvent>& HistoryStore() {
  static std::deque<AnalyticsEvent> history;
  return history;
}
bool started = false;
std::string clientVersion;
}  // namespace

const std::variant<std::string, int, float, bool>* AnalyticsEvent::Find(const std::string& param) const {
  for (const auto& p : params)
    if (p.name == param) return &p.value;
  return nullptr;
}

void Analytics::SetErrorOnlyLogging() {}
void Analytics::SetClientVersion(const std::string& version) { clientVersion = version; }
void Analytics::Start() { started = true; }
bool Analytics::Started() { return started; }

void Analytics::RecordEvent(AnalyticsEvent event) {
  auto& history = HistoryStore();
  history.push_back(std::move(event));
  while (history.size() > kHistoryLength) history.pop_front();
}

const std::deque<AnalyticsEvent>& Analytics::History() { return HistoryStore(); }
void Analytics::ClearHistory() { HistoryStore().clear(); }
