#pragma once
// A batch of analytics events as the game uploads it:
//   {"batch": ID, "install": ID, "client": VERSION,
//    "events": [{"time": unix_ms, "event": NAME, "params": {...}}, ...]}
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Collector {

struct CollectedEvent {
  std::int64_t time = 0;  // Unix milliseconds
  std::string name;
  std::string params;     // the parameters as one JSON object, as sent
  int level = 0;          // "lvl" of startLevel, else "levelNumber"; 0 when the event has neither
};

struct Batch {
  std::string id;
  std::string install;
  std::string client;
  std::vector<CollectedEvent> events;
};

// Limits a batch must keep to be taken.
inline constexpr std::size_t kMaxBodyBytes = 8u << 20;
inline constexpr std::size_t kMaxEvents = 10000;
inline constexpr std::size_t kMaxParams = 64;
inline constexpr std::size_t kMaxTextBytes = 1024;

// The batch in `body`, or nothing with `error` saying what is wrong with it.
std::optional<Batch> ParseBatch(std::string_view body, std::string& error);

}  // namespace Collector
