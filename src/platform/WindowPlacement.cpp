/*
 * Works out where the window opens and converts that placement to and from JSON text. A remembered
 * placement goes through ParseWindowPlacement, which rejects unusable text, and ClampToDisplays,
 * which fits it to the displays present now; FirstPlacement serves when there is none. The
 * functions keep no state and do no file access.
 */
#include "platform/WindowPlacement.h"

#include <algorithm>

#include "platform/Json.h"
#include "platform/Log.h"

namespace Platform {

namespace {

constexpr int kMinSide = 64, kMaxSide = 16384;

// Shared area in square pixels. A window at x = 1800, 540 wide, on a display spanning 0 to 1920
// shares 120 across; touching edges count as no overlap.
long long Overlap(const WindowPlacement& w, const DisplayArea& d) {
  long long across = std::min(w.x + w.width, d.x + d.width) - std::max(w.x, d.x);
  long long down = std::min(w.y + w.height, d.y + d.height) - std::max(w.y, d.y);
  return across > 0 && down > 0 ? across * down : 0;
}

}  // namespace

WindowPlacement ClampToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays) {
  if (displays.empty()) return p;
  const DisplayArea* best = &displays.front();
  long long bestOverlap = 0;
  for (const auto& d : displays)
    if (long long o = Overlap(p, d); o > bestOverlap) {
      best = &d;
      bestOverlap = o;
    }
  const DisplayArea& d = *best;
  // Size comes before position, because the position limits below are in order just when the
  // window fits the display. The lower limit shrinks with a display under 64 pixels for the same
  // reason.
  p.width = std::clamp(p.width, std::min(kMinSide, d.width), std::max(d.width, 1));
  p.height = std::clamp(p.height, std::min(kMinSide, d.height), std::max(d.height, 1));
  if (bestOverlap == 0) {
    // Nowhere on any screen: centre it on the first display.
    p.x = d.x + (d.width - p.width) / 2;
    p.y = d.y + (d.height - p.height) / 2;
  }
  p.x = std::clamp(p.x, d.x, d.x + d.width - p.width);
  p.y = std::clamp(p.y, d.y, d.y + d.height - p.height);
  return p;
}

WindowPlacement FirstPlacement(int width, int height, const std::vector<DisplayArea>& displays) {
  WindowPlacement p{0, 0, width, height, false};
  if (displays.empty() || width <= 0 || height <= 0) return p;
  const DisplayArea& d = displays.front();
  // The canvas keeps its proportions whatever the window's, so a smaller window of the same shape
  // shows the whole game without bars.
  double scale = std::min({1.0, double(d.width) / width, double(d.height) / height});
  // A 540 x 960 window on a 1280 x 720 display gets scale 0.75, so it becomes 405 x 720 at x
  // offset 437. The minimum of 1 stops rounding down to nothing.
  p.width = std::max(1, int(width * scale));
  p.height = std::max(1, int(height * scale));
  p.x = d.x + (d.width - p.width) / 2;
  p.y = d.y + (d.height - p.height) / 2;
  return p;
}

std::string WindowPlacementJson(const WindowPlacement& p) {
  JsonValue json = JsonValue::Object();
  json.Set("x", p.x);
  json.Set("y", p.y);
  json.Set("width", p.width);
  json.Set("height", p.height);
  json.Set("fullscreen", p.fullscreen);
  return json.Dump(2);
}

std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text) {
  auto json = JsonValue::Parse(text);
  if (!json || !json->IsObject() || !(*json)["width"].IsInteger() || !(*json)["height"].IsInteger()) {
    Log::Warning(std::string("[Window] ") + kWindowPlacementFile +
                 " is damaged; the window opens at its default place");
    return std::nullopt;
  }
  WindowPlacement p;
  p.x = (*json)["x"].AsInt();
  p.y = (*json)["y"].AsInt();
  p.width = (*json)["width"].AsInt();
  p.height = (*json)["height"].AsInt();
  p.fullscreen = (*json)["fullscreen"].AsBool();
  // Sides from 64 to 16384 pass. The position is not judged here, since it depends on the
  // displays; ClampToDisplays corrects it.
  if (p.width < kMinSide || p.height < kMinSide || p.width > kMaxSide || p.height > kMaxSide) {
    Log::Warning(std::string("[Window] ") + kWindowPlacementFile + " holds a size no window can have; it is ignored");
    return std::nullopt;
  }
  return p;
}

}  // namespace Platform
