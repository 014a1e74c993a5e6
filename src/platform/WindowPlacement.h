#pragma once
// Where the game's window was left: its windowed position and size and whether it was full
// screen. Kept in the data folder so the next start opens where the player left it.
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct WindowPlacement {
  int x = 0, y = 0;               // windowed position, desktop coordinates
  int width = 540, height = 960;  // windowed size (kept while full screen)
  bool fullscreen = false;        // full screen on the display it is on
  bool operator==(const WindowPlacement&) const = default;
};

struct DisplayArea {
  int x = 0, y = 0, width = 0, height = 0;  // usable bounds of one display
};

// Moves and shrinks the window so it lies wholly on the display it overlaps most, or on the
// first display when it overlaps none (a monitor unplugged since). No displays: unchanged.
WindowPlacement ClampToDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays);
// Where a window of this size opens when none was remembered: centred on the first display,
// shrunk with its proportions kept when it is larger. No displays: at 0,0, unchanged.
WindowPlacement FirstPlacement(int width, int height, const std::vector<DisplayArea>& displays);

inline constexpr const char* kWindowPlacementFile = "window.json";  // in the data folder
// The placement as the file's JSON text.
std::string WindowPlacementJson(const WindowPlacement& placement);
// The placement a file's text holds. Nothing (and a log line) for a damaged file or a size that no window could have.
std::optional<WindowPlacement> ParseWindowPlacement(const std::string& text);

}  // namespace Platform
