#pragma once
// Opening a web page or store page in the system's browser. The backend installs its opener at
// start-up; until then (headless runs, tests) an opener that only records and logs each address
// answers, so nothing leaves the process.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the system accepted the address.
  virtual bool Open(const std::string& url) = 0;
};

// Keeps every address it is asked to open and logs it.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override;  // records and logs, and answers true
  std::vector<std::string> opened;             // every address asked for, in order
};

// Opens `url` with the installed opener. An empty address opens nothing (logged) and answers false.
bool OpenUrl(const std::string& url);
// Makes `opener` the one OpenUrl uses; null goes back to a fresh recording opener.
void InstallUrlOpener(std::unique_ptr<UrlOpener> opener);
// The recording opener when it is the installed one (headless runs, tests), else null.
RecordingUrlOpener* RecordedUrls();

}  // namespace Platform
