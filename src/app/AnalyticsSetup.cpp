/*
 * Builds the analytics recorder from an upload address and a function that posts one batch. The
 * address is settled once, when the recorder is made. PostAnalyticsBatch goes along as a callback
 * and holds up whichever thread calls it until the exchange ends or fails.
 */
#include "app/AnalyticsSetup.h"

#include "platform/AppStorage.h"
#include "platform/Json.h"
#include "platform/JsonlAnalytics.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace Quill {

namespace {
constexpr long kUploadTimeoutMs = 15000;
}  // namespace

Platform::AnalyticsUploader::Reply PostAnalyticsBatch(const std::string& url, const std::string& body) {
  Platform::Net::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.SetHeader("Content-Type", "application/json");
  request.body = body;
  request.timeoutMs = kUploadTimeoutMs;
  Platform::Net::HttpResponse response = Platform::Net::SendBlocking(request);
  return {response.Completed(), response.status, response.body};
}

std::string ResolveAnalyticsUrl(const std::optional<std::string>& commandLine) {
  // A command-line value wins even when empty, so an empty one overrides an address in the
  // settings file.
  if (commandLine) return *commandLine;
  auto text = Platform::AppStorage::ReadText("settings.json");
  if (!text) return "";
  auto file = Platform::JsonValue::Parse(*text);
  // Unparsable settings or a missing key mean no address and pass silently; only an address that
  // is present but unusable is logged.
  if (!file || !file->Has("analyticsUrl")) return "";
  std::string url = (*file)["analyticsUrl"].AsString();
  if (Platform::IsUploadUrl(url)) return url;
  Platform::Log::Warning("[Quillmere] settings.json: analyticsUrl \"" + url +
                         "\" is not an http(s) address; analytics stay local");
  return "";
}

std::unique_ptr<Platform::AnalyticsSdk> MakeAnalyticsSdk(const std::optional<std::string>& commandLineUrl) {
  Platform::JsonlAnalytics::Settings settings;
  settings.uploadUrl = ResolveAnalyticsUrl(commandLineUrl);
  settings.post = PostAnalyticsBatch;
  return std::make_unique<Platform::JsonlAnalytics>(std::move(settings));
}

}  // namespace Quill
