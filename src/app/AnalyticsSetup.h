#pragma once
// The analytics SDK the game records to: the desktop recorder in the data folder, uploading to
// a collector when an address is set (the command line's over the settings file's
// "analyticsUrl"; off when neither names one), through the game's HTTP client.
#include <memory>
#include <optional>
#include <string>

#include "platform/AnalyticsUploader.h"

namespace Platform {
class AnalyticsSdk;
}

namespace Quill {

// The address batches go to, or "" for none; a bad address in the settings file is logged.
std::string ResolveAnalyticsUrl(const std::optional<std::string>& commandLine);

// One batch sent through the game's HTTP client (blocking the calling thread).
Platform::AnalyticsUploader::Reply PostAnalyticsBatch(const std::string& url, const std::string& body);

// Reads the settings once the data folder is set.
std::unique_ptr<Platform::AnalyticsSdk> MakeAnalyticsSdk(const std::optional<std::string>& commandLineUrl);

}  // namespace Quill
