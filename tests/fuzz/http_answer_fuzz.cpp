// Plays an untrusted server: arbitrary bytes are the whole HTTP answer (status line, headers,
// body, compressed or not) to the game's HTTP client, asked as the definitions manager asks, and
// to the server-time request. The body cap must hold, and what comes back goes through the
// readers of those answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "LoopbackServer.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "services/DefinitionData.h"
#include "support/GlobalUnixUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  static QuillFuzz::LoopbackServer server;
  server.SetAnswer(std::string_view(reinterpret_cast<const char*>(data), size));

  constexpr std::size_t kCap = 4096;
  Platform::Net::HttpRequest request;
  request.url = server.Url() + "?define=word&lang=en";
  request.timeoutMs = 3000;
  request.maxBodyBytes = kCap;
  request.acceptCompressed = true;
  auto reply = Platform::Net::SendBlocking(request);
  if (reply.Completed()) {
    if (reply.body.size() > kCap) std::abort();
    if (reply.status == 200 || reply.status == 404) {
      std::vector<DefinitionData> entries;
      (void)ParseDefinitionAnswer(reply.body, "word", entries);
    }
  }

  (void)GlobalUnixUtility::GetServerUnixTimeStampBlocking(
      server.Url(), SystemServices::HTTPMethod(SystemServices::HTTPMethods::POST), 3000);
  return 0;
}
