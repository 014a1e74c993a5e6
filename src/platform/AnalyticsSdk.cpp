/*
 * Holds the one installed SDK in a function-local static, made on first use, and finds event
 * parameters by a linear scan in which the first match wins.
 */
#include "platform/AnalyticsSdk.h"

namespace Platform {

namespace {
std::unique_ptr<AnalyticsSdk>& Installed() {
  static std::unique_ptr<AnalyticsSdk> sdk;
  return sdk;
}
}  // namespace

const AnalyticsValue* AnalyticsEvent::Find(const std::string& param) const {
  for (const auto& p : params)
    if (p.name == param) return &p.value;
  return nullptr;
}

AnalyticsSdk* InstalledAnalyticsSdk() { return Installed().get(); }

void InstallAnalyticsSdk(std::unique_ptr<AnalyticsSdk> sdk) {
  // Moved out first, so InstalledAnalyticsSdk() already gives null while the old SDK flushes and
  // is destroyed.
  auto previous = std::move(Installed());
  if (previous) previous->Flush();
  previous.reset();
  Installed() = std::move(sdk);
}

}  // namespace Platform
