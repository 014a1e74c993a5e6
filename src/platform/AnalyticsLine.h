#pragma once
// One analytics event as one line of JSON:
//   {"time":1700000000123,"event":"startLevel","params":{"lvl":12}}
// written by hand (no document tree), because it runs on the main thread for every event.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes, and floats
// that JSON cannot hold (NaN, infinities) as null, so every line parses.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/AnalyticsSdk.h"

namespace Platform {

// Appends the event's line, with its final '\n', to `out`.
void AppendAnalyticsLine(std::string& out, std::int64_t unixMilliseconds, const AnalyticsEvent& event);
// Appends `text` as a quoted JSON string.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Platform
