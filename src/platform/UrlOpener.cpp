/*
 * Sends each non-empty address to one process-wide opener, which is created on first use as a
 * recording one and can be replaced at run time.
 */
#include "platform/UrlOpener.h"

#include "platform/Log.h"

namespace Platform {

namespace {
std::unique_ptr<UrlOpener>& Installed() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<RecordingUrlOpener>();
  return opener;
}
}  // namespace

bool RecordingUrlOpener::Open(const std::string& url) {
  opened.push_back(url);
  Log::Info("[UrlOpener] Would open " + url + " (no browser on this platform)");
  return true;
}

bool OpenUrl(const std::string& url) {
  if (url.empty()) {
    Log::Warning("[UrlOpener] No address is configured for this link; nothing to open");
    return false;
  }
  return Installed()->Open(url);
}

void InstallUrlOpener(std::unique_ptr<UrlOpener> opener) {
  Installed() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

// The pointer is borrowed: the next InstallUrlOpener destroys the opener and its record.
RecordingUrlOpener* RecordedUrls() { return dynamic_cast<RecordingUrlOpener*>(Installed().get()); }

}  // namespace Platform
