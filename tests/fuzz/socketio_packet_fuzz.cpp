// Feeds arbitrary bytes to the live connection's decoders: a polling body split into Engine.IO
// packets, each packet decoded, an open packet's session data, and a message's Socket.IO packet.
// A packet that decodes must encode back to one that decodes to the same thing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Log.h"
#include "platform/net/SocketIoProtocol.h"

namespace Protocol = Platform::Net::Protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::Log::SetEcho(false);
  std::string_view payload(reinterpret_cast<const char*>(data), size);
  for (std::string_view text : Protocol::SplitPayload(payload)) {
    auto packet = Protocol::ParseEnginePacket(text);
    if (!packet) continue;
    auto again = Protocol::ParseEnginePacket(Protocol::EncodeEnginePacket(packet->type, packet->data));
    if (!again || again->type != packet->type || again->data != packet->data) std::abort();
    if (packet->type == Protocol::EngineType::Open) {
      if (auto open = Protocol::ParseOpen(packet->data)) {
        if (open->sid.empty() || open->pingIntervalMs <= 0 || open->pingTimeoutMs <= 0) std::abort();
      }
    } else if (packet->type == Protocol::EngineType::Message) {
      (void)Protocol::ParseSioPacket(packet->data);
    }
  }
  // The live server's address comes from the settings file.
  if (auto endpoint = Protocol::ParseEndpoint(payload)) {
    (void)endpoint->HostHeader();
    (void)endpoint->Target("polling", "");
  }
  return 0;
}
